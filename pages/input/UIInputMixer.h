#pragma once

#include <QIcon>
#include <QWidget>

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Ui {
class UIInputMixer;
}

// One input mixer of the input page: eleven input levels 0..100 of one side
// of music channel 0, three of them hidden. The arrow keys and the wheel
// step the selected input.
class UIInputMixer final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(UIInputMixer)

public:
    static constexpr int inputCount = 11;

    explicit UIInputMixer(QWidget *parent = nullptr);
    ~UIInputMixer() override;

    // 0 left, 1 right; shows the side.
    void setSide(int side);
    void refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private slots:
    void leVal_1_textChanged(const QString &edit);
    void leVal_2_textChanged(const QString &edit);
    void leVal_3_textChanged(const QString &edit);
    void leVal_4_textChanged(const QString &edit);
    void leVal_5_textChanged(const QString &edit);
    void leVal_6_textChanged(const QString &edit);
    void leVal_7_textChanged(const QString &edit);
    void leVal_8_textChanged(const QString &edit);
    void leVal_9_textChanged(const QString &edit);
    void leVal_10_textChanged(const QString &edit);
    void leVal_11_textChanged(const QString &edit);
    void leVal_1_returnPress();
    void leVal_2_returnPress();
    void leVal_3_returnPress();
    void leVal_4_returnPress();
    void leVal_5_returnPress();
    void leVal_6_returnPress();
    void leVal_7_returnPress();
    void leVal_8_returnPress();
    void leVal_9_returnPress();
    void leVal_10_returnPress();
    void leVal_11_returnPress();
    void on_btnSW_1_clicked();
    void on_btnSW_2_clicked();
    void on_btnSW_3_clicked();
    void on_btnSW_4_clicked();
    void on_btnSW_5_clicked();
    void on_btnSW_6_clicked();
    void on_btnSW_7_clicked();
    void on_btnSW_8_clicked();
    void on_btnSW_9_clicked();
    void on_btnSW_10_clicked();
    void on_btnSW_11_clicked();

private:
    // The level byte of input i on this side, under the record lock; 0 and
    // nothing written for an index or side out of range.
    int value(int i) const;
    void setValue(int i, int level);

    void showValue(int i, int level);
    void showSelected(int i);
    // The highlight, and the keyboard to the input's edit.
    void setSelected(int i);
    void toggleInput(int i);
    void commitValue(int i);
    void stepValue(bool up);
    void markEdited(int i);
    void selectNeighbour(int key);

    int inputOf(const QObject *edit) const;
    std::array<QLabel *, inputCount> captionLabels() const;
    std::array<QGroupBox *, inputCount> cells() const;
    std::array<QLineEdit *, inputCount> edits() const;
    std::array<QPushButton *, inputCount> switches() const;

    Ui::UIInputMixer *ui;
    int side = 0;
    int shownLanguage = 255;
    int selected = 0;
    std::array<bool, 16> edited{};
    QIcon levelOffIcon;
    QIcon levelOnIcon;
};
