/*
 * Builds a window's title bar in code and turns clicks on its three buttons into window actions.
 * The constructor lays out icon, title and buttons on a styled strip and connects the buttons to
 * one slot, onClicked, which tells them apart by sender. Minimising and maximising go through the
 * base class, while closing is put off until the click is over. The overrides only change what the
 * bar displays.
 */
#include "QTitleBar.h"

#include "screenkit/Styles.h"
#include "device/LogCategories.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr int barHeight = 30;
constexpr int iconSide = 20;
constexpr int buttonSide = 27;

QPushButton *windowButton(QWidget *parent, const QString &name, const QString &tooltip, const QString &picture)
{
    auto *button = new QPushButton(parent);
    button->setFixedSize(buttonSide, buttonSide);
    button->setObjectName(name);
    button->setToolTip(tooltip);
    button->setIcon(QIcon(picture));
    return button;
}

} // namespace

QTitleBar::QTitleBar(QWidget *parent)
    : WindowTitleBar(parent)
    , iconLabel(new QLabel(this))
    , titleLabel(new QLabel(this))
    , minimizeButton(windowButton(this, QStringLiteral("minimizeButton"), QStringLiteral("Minimize"),
                                  QStringLiteral(":/images/nar.png")))
    , maximizeButton(windowButton(this, QStringLiteral("maximizeButton"), QStringLiteral("Maximize"),
                                  QStringLiteral(":/images/exp.png")))
    , closeButton(windowButton(this, QStringLiteral("closeButton"), QStringLiteral("Close"),
                               QStringLiteral(":/images/clo.png")))
{
    setFixedHeight(barHeight);
    iconLabel->setFixedSize(iconSide, iconSide);
    // QIcon does not enlarge a pixmap beyond the sizes it has, so the label stretches a smaller
    // one to 20 by 20.
    iconLabel->setScaledContents(true);
    titleLabel->setObjectName(QStringLiteral("whiteLabel"));
    titleLabel->setContentsMargins(5, 0, 0, 0);
    titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    auto *strip = new QWidget(this);
    // The style sheet is set on the strip, so it also reaches the labels and buttons once they are
    // its children.
    strip->setStyleSheet(titleStripStyle);
    auto *stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(7, 0, 0, 0);
    stripLayout->setSpacing(0);
    // The layout moves each widget it is given from the bar to the strip, which owns it from then
    // on.
    stripLayout->addWidget(iconLabel);
    stripLayout->addWidget(titleLabel);
    // Takes up the spare width, which keeps the buttons at the right edge.
    stripLayout->addStretch();
    // The list gives the order from left to right; with no spacing the three take 81 pixels.
    for (QPushButton *button : {minimizeButton, maximizeButton, closeButton})
        stripLayout->addWidget(button);
    auto *barLayout = new QHBoxLayout(this);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->addWidget(strip);

    for (QPushButton *button : {minimizeButton, maximizeButton, closeButton})
        connect(button, &QPushButton::clicked, this, &QTitleBar::onClicked);
}

QTitleBar::~QTitleBar()
{
    qCDebug(lcScreens).noquote() << "~QTitleBar";
}

void QTitleBar::onClicked()
{
    // Set only while a signal is being delivered; a direct call matches no button and does
    // nothing.
    const QObject *button = sender();
    if (button == minimizeButton) {
        on_btnMin_clicked();
    } else if (button == maximizeButton) {
        toggleMaximized();
    } else if (button == closeButton) {
        // The fade starts once the click has been handled; a window gone by
        // then fades nothing.
        QWidget *window = this->window();
        QTimer::singleShot(0, window, [window] { fadeOutAndClose(window); });
    }
}

void QTitleBar::updateMaximize()
{
    // Asks the top-level window, not the bar, so picture, tooltip and property follow its real
    // state.
    const bool maximised = window()->isMaximized();
    maximizeButton->setProperty("maximizeProperty",
                                maximised ? QStringLiteral("restore") : QStringLiteral("maximize"));
    maximizeButton->setToolTip(maximised ? tr("Restore") : tr("Maximize"));
    showMaximizeButton(maximised);
}

void QTitleBar::showWindowTitle(const QString &title)
{
    titleLabel->setText(title);
}

void QTitleBar::showWindowIcon(const QIcon &icon)
{
    iconLabel->setPixmap(icon.pixmap(iconLabel->size()));
}
