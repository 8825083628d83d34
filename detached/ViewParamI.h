#pragma once

#include <QWidget>

namespace Ui {
class ViewParamI;
}

// The caption "参数", centred; the form's own text in every language.
class ViewParamI final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(ViewParamI)

public:
    explicit ViewParamI(QWidget *parent = nullptr);
    ~ViewParamI() override;

private:
    Ui::ViewParamI *ui;
};
