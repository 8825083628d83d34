#pragma once

#include <QDialog>

namespace Ui {
class DialogOutLink;
}

// Asks in which direction the left/right link copies each pair of outputs
// once. The direction is stored the moment a radio button is clicked, in the
// one linkDirection that every instance shares.
class DialogOutLink final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DialogOutLink)

public:
    explicit DialogOutLink(QWidget *parent = nullptr);
    ~DialogOutLink() override;

    // Re-translates the texts when the language changed since the last call.
    void updateLanguage();

signals:
    void sendClickOK();

private slots:
    void on_rbL_clicked();
    void on_rbR_clicked();
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    Ui::DialogOutLink *ui;
    int shownLanguage = 255;
};
