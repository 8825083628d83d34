#pragma once

#include <QWidget>

namespace Ui {
class RateOfProgressQW;
}

// The panel the main window lays over its pages while a batch of frames goes
// to the device: a title, a bar and the percentage. It only displays.
class RateOfProgressQW final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(RateOfProgressQW)

public:
    explicit RateOfProgressQW(QWidget *parent = nullptr);
    ~RateOfProgressQW() override;

    // The bar keeps to 0..100; the label shows the number as given.
    void setProgress(int percent);
    void setTitle(const QString &text);
    void updateLanguage();

private:
    Ui::RateOfProgressQW *ui;
    int lastLanguage = 255;
};
