#pragma once

#include <QDialog>

namespace Ui {
class DialogAboutUs;
}

// The product name, the software and hardware versions and the legal notice.
class DialogAboutUs final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DialogAboutUs)

public:
    explicit DialogAboutUs(QWidget *parent = nullptr);
    ~DialogAboutUs() override;

    // Re-translates the title and the two captions when the language changed.
    void updateLanguage();

private:
    Ui::DialogAboutUs *ui;
    int lastLanguage = 255;
};
