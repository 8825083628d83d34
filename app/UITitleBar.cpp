/*
 * Fills the main window's title bar and turns its clicks into signals or a confirmed close. One
 * table describes the menu commands: entry i belongs to actions[i], and that shared index serves
 * to create, translate and look up actions and to turn a triggered one back into its code. The
 * actions live as long as the bar, while each click on a menu button builds a short-lived menu
 * around them. A close click goes through a queued call to the question, and only a confirmed
 * answer starts the fade.
 */
#include "UITitleBar.h"
#include "ui_UITitleBar.h"

#include "screenkit/DialogACK.h"
#include "screenkit/LanguagePairs.h"
#include "screenkit/MenuCodes.h"
#include "screenkit/Styles.h"

#include "device/LogCategories.h"
#include "device/MacData.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

namespace {


// One command. The text is the untranslated UTF-8 key, looked up again at each change of language,
// so it must not be replaced by a translation.
struct MenuEntry
{
    int code;
    const char *text;
    const char *icon;  // empty: none
};

// The commands of the menus; the main window carries out the codes.
const MenuEntry menuEntries[] = {
    {MenuFactoryReset, langText("出厂设置"), ":/images/option1.png"},
    {MenuUpgrade, langText("固件更新"), ":/images/option3.png"},
    {MenuLanguage, langText("语言切换"), ":/images/option4.png"},
    {MenuChinese, langText("中文"), ""},
    {MenuEnglish, langText("英文"), ""},
    {MenuAbout, langText("关于我们"), ":/images/option5.png"},
    {MenuLoadSingleScene, langText("加载本地场景"), ":/images/net_upload.png"},
    {MenuSaveSingleScene, langText("保存本地场景"), ":/images/net_down.png"},
    {MenuLoadWholeScene, langText("加载整机场景"), ":/images/net_upload_all.png"},
    {MenuSaveWholeScene, langText("保存整机场景"), ":/images/net_down_all.png"},
};

} // namespace

UITitleBar::UITitleBar(QWidget *parent)
    : WindowTitleBar(parent)
    , ui(new Ui::UITitleBar)
{
    // The header fixes the size of the action array; a new table entry fails to compile until
    // actionCount is raised with it.
    static_assert(sizeof menuEntries / sizeof menuEntries[0] == actionCount, "one action per menu entry");
    ui->setupUi(this);
    // After the form: its slots are bound by object name, and the question
    // has buttons of the same names.
    ackDialog = new DialogACK(this);

    QFont nameFont(QStringLiteral("Arial"));
    nameFont.setPixelSize(gMac.var.fontPixelSize + 3);
    nameFont.setBold(true);
    ui->lbTitle->setFont(nameFont);
    for (QPushButton *button : {ui->btnApp, ui->btnConnect, ui->btnMenu, ui->btnMin, ui->btnMax, ui->btnClose}) {
        button->setAttribute(Qt::WA_TranslucentBackground);
        button->setStyleSheet(plainButtonStyle);
    }
    ui->btnOption->setStyleSheet(titleButtonStyle);
    ui->btnFile->setStyleSheet(titleButtonStyle);

    // These buttons report to eventFilter(), which decides about their hover events.
    for (QPushButton *button : {ui->btnMax, ui->btnMin, ui->btnClose, ui->btnOption, ui->btnFile})
        button->installEventFilter(this);
    for (QWidget *widget : std::initializer_list<QWidget *>{ui->btnInputSource, ui->lbMainS, ui->btnMenu,
                                                           ui->btnOption, ui->btnFile})
        widget->hide();
    createMenus();
}

UITitleBar::~UITitleBar()
{
    delete ui;
}

void UITitleBar::setConnected(bool connected)
{
    ui->btnConnect->setIcon(
        QIcon(connected ? QStringLiteral(":/images/connected.png") : QStringLiteral(":/images/disconnect.png")));
}

void UITitleBar::updateLanguage()
{
    ui->btnOption->setText(translateText(QStringLiteral("选项")));
    ui->btnFile->setText(translateText(QStringLiteral("文件")));
    translateMenus();
}

QPushButton *UITitleBar::maxButton() const
{
    return ui->btnMax;
}

void UITitleBar::showWindowTitle(const QString &title)
{
    ui->lbTitle->setText(title);
}

void UITitleBar::showWindowIcon(const QIcon &icon)
{
    ui->btnApp->setIcon(icon);
}

// The actions are made once; a change of language only re-labels them, so
// the main window's refreshes never pile up actions.
void UITitleBar::createMenus()
{
    for (int i = 0; i < actionCount; ++i) {
        // Owned by the bar and not by a menu, so the action survives when the menu showing it
        // deletes itself.
        actions[i] = new QAction(this);
        if (*menuEntries[i].icon)
            actions[i]->setIcon(QIcon(QString::fromLatin1(menuEntries[i].icon)));
        connect(actions[i], &QAction::triggered, this, &UITitleBar::actionsSlot);
    }
    translateMenus();
}

void UITitleBar::translateMenus()
{
    for (int i = 0; i < actionCount; ++i)
        actions[i]->setText(translateText(QString::fromUtf8(menuEntries[i].text)));
}

// Finds the action by its code, so the order of the table does not matter to the menus. An unknown
// code gives nullptr; the menus here ask only for codes in the table.
QAction *UITitleBar::action(int code) const
{
    for (int i = 0; i < actionCount; ++i) {
        if (menuEntries[i].code == code)
            return actions[i];
    }
    return nullptr;
}

// The menu buttons light up under the cursor; the window buttons' enter and
// leave events are kept from them.
bool UITitleBar::eventFilter(QObject *watched, QEvent *event)
{
    const bool menuButton = watched == ui->btnOption || watched == ui->btnFile;
    switch (event->type()) {
    case QEvent::Enter:
        if (menuButton)
            static_cast<QWidget *>(watched)->setStyleSheet(titleButtonHoverStyle);
        // Returning true stops the event before the button and also before the base class's filter
        // sees it.
        return true;
    case QEvent::Leave:
        if (menuButton)
            static_cast<QWidget *>(watched)->setStyleSheet(titleButtonStyle);
        return true;
    default:
        return WindowTitleBar::eventFilter(watched, event);
    }
}

// The question shows once the click has been handled; a window that is gone
// by then asks nothing.
void UITitleBar::on_btnClose_clicked()
{
    QTimer::singleShot(0, window(), [this] { closeWithFade(); });
}

// Runs from the event loop, not inside the button's click. The texts are set on each call, so the
// question follows the current language.
void UITitleBar::closeWithFade()
{
    ackDialog->setMessage(1, translateText(QStringLiteral("提示")), translateText(QStringLiteral("请注意保存音效！")));
    // exec() waits in its own event loop until the question is answered; any answer but Confirmed
    // leaves the window open.
    if (ackDialog->exec() == DialogACK::Confirmed)
        fadeOutAndClose(window());
}

void UITitleBar::on_btnConnect_clicked()
{
    emit send_Signals_Connect();
}

QMenu *UITitleBar::newMenu()
{
    auto *menu = new QMenu(this);
    // The menu deletes itself once closed, so each click needs a new one and no pointer to it may
    // be kept. Being a child of the bar, it also goes if the bar is destroyed first.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setStyleSheet(titleMenuStyle);
    // Language 0 gets by with 140 pixels, the others get 180.
    menu->setMinimumWidth(gMac.var.language == 0 ? 140 : 180);
    return menu;
}

// Puts the menu's top left corner at the button's bottom left. With the bar at (100, 50) on the
// screen and a button at (30, 5) that is 24 high, the menu opens at (130, 79). pos() counts from
// the button's parent, so the sum holds for a direct child of the bar. popup() returns at once,
// with the menu still open.
void UITitleBar::popupBelow(QMenu *menu, const QPushButton *button)
{
    menu->popup(mapToGlobal(QPoint(0, 0)) + button->pos() + QPoint(0, button->height()));
}

void UITitleBar::on_btnOption_clicked()
{
    QMenu *menu = newMenu();
    menu->addAction(action(MenuFactoryReset));
    menu->addSeparator();
    menu->addAction(action(MenuUpgrade));
    menu->addSeparator();
    // The submenu belongs to the outer menu and is deleted with it. Its title is translated here
    // because translateMenus() reaches only the actions of the table.
    QMenu *languageMenu = menu->addMenu(QIcon(QStringLiteral(":/images/option4.png")),
                                        translateText(QStringLiteral("语言切换")));
    menu->addSeparator();
    for (int code : {MenuChinese, MenuEnglish}) {
        languageMenu->addAction(action(code));
        menu->addSeparator();
    }
    menu->addAction(action(MenuAbout));
    menu->addSeparator();
    popupBelow(menu, ui->btnOption);
}

void UITitleBar::on_btnFile_clicked()
{
    QMenu *menu = newMenu();
    for (int code : {MenuLoadSingleScene, MenuSaveSingleScene, MenuLoadWholeScene, MenuSaveWholeScene}) {
        menu->addAction(action(code));
        menu->addSeparator();
    }
    popupBelow(menu, ui->btnFile);
}

// All the table's actions share this slot; sender() tells which one fired, and its index gives the
// code. Called other than by a signal, it finds no sender and emits nothing.
void UITitleBar::actionsSlot()
{
    const auto *source = qobject_cast<QAction *>(sender());
    int code = -1;
    for (int i = 0; i < actionCount; ++i) {
        if (source && actions[i] == source)
            code = menuEntries[i].code;
    }
    // -1 stands for no match, so a command's code must be 0 or more to be reported.
    if (code >= 0)
        emit sendUITitleBar_Signals_MenuOpt(code);
    qCDebug(lcScreens).noquote() << (source ? source->text() : QString()) << "opt" << code;
}
