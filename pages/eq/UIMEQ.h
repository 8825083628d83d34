#pragma once

#include <QWidget>

namespace Ui {
class UIMEQ;
}

// Page 2: the crossover, the 31-band EQ of the current output and the
// output strips.
class UIMEQ final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(UIMEQ)

public:
    explicit UIMEQ(QWidget *parent = nullptr);
    ~UIMEQ() override;

    // Shows the page again from the working record and the current language.
    void flashPage();
    // Shows every output strip's volume again; the function bar calls for it
    // after it changed the subwoofer volumes.
    void refreshOutputVolumes();

private:
    Ui::UIMEQ *ui;
};
