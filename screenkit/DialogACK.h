#pragma once

#include <QDialog>

namespace Ui {
class DialogACK;
}

// Asks the user to confirm a step that changes or loses data. Run modally,
// it ends with 1 for "确认" and 0 for "取消", the close button or Escape.
class DialogACK final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DialogACK)

public:
    enum Result { Cancelled = 0, Confirmed = 1 };

    explicit DialogACK(QWidget *parent = nullptr);
    ~DialogACK() override;

    // Icon by type as the message popup's; the window title takes `title`,
    // the visible title bar keeps "提示". Re-translates the fixed texts when
    // the language changed since the last call.
    void setMessage(int type, const QString &title, const QString &text);

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    void translateFixedTexts();

    Ui::DialogACK *ui;
    int lastLanguage = 255;
};
