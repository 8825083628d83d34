#pragma once

#include <QWidget>

namespace Ui {
class UIMNUVIRAMA;
}

// Page 0: the Nuvirama effect, the input mixers and the treble and bass
// boost of the music channel.
class UIMNUVIRAMA final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(UIMNUVIRAMA)

public:
    explicit UIMNUVIRAMA(QWidget *parent = nullptr);
    ~UIMNUVIRAMA() override;

    // Shows the page again from the working record and the current language.
    void flashPage();

private:
    Ui::UIMNUVIRAMA *ui;
};
