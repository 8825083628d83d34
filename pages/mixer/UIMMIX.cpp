/*
 * Shows a grid of source-to-output levels with a text note for each source and one for the car.
 * The constructor looks up the numbered widgets by name and keeps them in arrays, which the later
 * steps style, hide, wire and place by index. A cell reports to recOpt(), which sets the current
 * output and source in gMac.var, moves the cursor and scrolls the cell into view. A changed note
 * goes from its edit through a named slot into gMac.var under the lock, and then into the
 * settings.
 */
#include "UIMMIX.h"
#include "ui_UIMMIX.h"

#include "UIMixItemI.h"

#include "screenkit/CachedIcons.h"
#include "screenkit/DirectChild.h"
#include "screenkit/LanguagePairs.h"
#include "screenkit/PageInput.h"
#include "screenkit/Setting.h"
#include "screenkit/Styles.h"
#include "screenkit/StyledLayout.h"

#include "device/MacData.h"
#include "device/LogCategories.h"

#include <QMetaMethod>

namespace {

// The sources and outputs the page never shows.
constexpr int firstHiddenRow = 13;
constexpr int lastHiddenRow = 18;
constexpr int firstHiddenColumn = 13;

// Hidden sources keep their entries, because showCaptions() takes the caption by row index and a
// gap would shift the ones after it.
const char *const rowCaptions[UIMMIX::rowCount] = {
    langText("高电平1"), langText("高电平2"), langText("高电平3"), langText("高电平4"),
    langText("高电平5"), langText("高电平6"), langText("高电平7"), langText("高电平8"),
    langText("高电平9"), langText("高电平10"), langText("高电平11/低电平左"), langText("高电平12/低电平右"),
    langText("高电平13"), langText("高电平14"), langText("高电平15"), langText("高电平16"),
    langText("低电平左"), langText("低电平右"), langText("蓝牙/OTG左"), langText("蓝牙/OTG右"),
    langText("数字左"), langText("数字右"), langText("星穹环响前左"), langText("星穹环响前右"),
    langText("星穹环响中置"), langText("星穹环响左环绕"), langText("星穹环响右环绕"), langText("星穹环响左超低"),
    langText("星穹环响右超低"),
};

// The flag starts false, which matches the normal look that styleParts() gives. Later changes of
// the sheet must come through here, or flag and look drift apart.
void setCursorLook(QWidget *widget, bool &shown, bool cursor, const QString &normalStyle)
{
    if (shown == cursor)
        return;
    shown = cursor;
    widget->setStyleSheet(cursor ? mixCursorStyle : normalStyle);
}

} // namespace

UIMMIX::UIMMIX(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::UIMMIX)
{
    // The page's own sheet, which the window sets too, comes before its
    // children: set afterwards, it would restyle every one of them.
    setStyleSheet(pageStyle);
    ui->setupUi(this);
    // Comes first, because the later steps use the arrays it fills, which hold null until then.
    findParts();
    styleParts();
    hideUnusedRowsAndColumns();
    wireNotes();
    placeCells();
    setFonts();
    // The rows, dressed, are polished once (2,000 widgets).
    ui->scrollArea->takeWaitingWidget();
    // Puts the cursor on the first cell. The page is not visible yet, so showCursorCell() returns
    // without scrolling.
    recOpt(0, 0);
    settleStyledLayout(this);
}

UIMMIX::~UIMMIX()
{
    delete ui;
}

void UIMMIX::findParts()
{
    for (int r = 1; r <= rowCount; ++r) {
        QGroupBox *row = directChild<QGroupBox>(ui->scrollAreaWidgetContents, QStringLiteral("gbMixCh_%1").arg(r));
        rows[r - 1] = row;
        noteEdits[r - 1] = directChild<QLineEdit>(row, QStringLiteral("leNote_%1").arg(r));
        rowButtons[r - 1] = directChild<QPushButton>(row, QStringLiteral("btnMCH_%1").arg(r));
        // For row 3 and column 5 the name is "M3_CH_5", and the cell is kept at cells[2][4].
        for (int c = 1; c <= columnCount; ++c)
            cells[r - 1][c - 1] = directChild<UIMixItemI>(row, QStringLiteral("M%1_CH_%2").arg(r).arg(c));
    }
    for (int c = 1; c <= columnCount; ++c)
        columnLabels[c - 1] = directChild<QLabel>(ui->gbOutCh, QStringLiteral("lbch_%1").arg(c));
}

void UIMMIX::styleParts()
{
    ui->gbCon->setStyleSheet(barGroupStyle);
    ui->scrollArea->setFrameShape(QFrame::NoFrame);
    ui->scrollAreaWidgetContents->setStyleSheet(mixCellsAreaStyle);
    for (QPushButton *button : rowButtons)
        button->setStyleSheet(mixCaptionStyle);
    for (QLabel *label : columnLabels)
        label->setStyleSheet(mixColumnStyle);
    ui->lbCol->setStyleSheet(clearStyle);
    ui->btnOCSelect->setStyleSheet(mixCaptionStyle);
    ui->btnOCSelect->setIcon(cachedIcon(QStringLiteral(":/images/switchL.png")));
    ui->btnOCSelect->setIconSize(QSize(28, 14));
}

void UIMMIX::hideUnusedRowsAndColumns()
{
    for (int r = firstHiddenRow; r <= lastHiddenRow; ++r)
        rows[r - 1]->hide();
    // A hidden row takes its cells with it, since they are its children. A column has no widget of
    // its own, so placeCells() hides its cells one by one.
    for (int c = firstHiddenColumn; c <= columnCount; ++c)
        columnLabels[c - 1]->hide();
    ui->lbCol->hide();
    ui->btnOCSelect->hide();
}

// The note slots are named after their edits, so one loop wires all 30.
void UIMMIX::wireNotes()
{
    QList<QPair<QLineEdit *, QString>> notes;
    for (int r = 1; r <= rowCount; ++r)
        notes.append({noteEdits[r - 1], QStringLiteral("leNote_%1").arg(r)});
    notes.append({ui->leCar, QStringLiteral("leCar")});
    for (const auto &note : notes)
        note.first->setStyleSheet(noteEditStyle);

    const QMetaObject *meta = metaObject();
    const int returnPressed = QMetaMethod::fromSignal(&QLineEdit::returnPressed).methodIndex();
    const int textChanged = QMetaMethod::fromSignal(&QLineEdit::textChanged).methodIndex();
    for (const auto &note : notes) {
        // Names are matched at run time: row 7 gives "leNote_7_returnPress()". If a slot is
        // renamed, indexOfSlot() returns -1 and the edit loses its slot without a compile error.
        const QByteArray slot = (note.second + QLatin1String("_returnPress()")).toLatin1();
        QMetaObject::connect(note.first, returnPressed, this, meta->indexOfSlot(slot.constData()));
    }
    for (const auto &note : notes) {
        // indexOfSlot() wants the normalized signature, in which a const QString & parameter is
        // written QString.
        const QByteArray slot = (note.second + QLatin1String("_textChanged(QString)")).toLatin1();
        QMetaObject::connect(note.first, textChanged, this, meta->indexOfSlot(slot.constData()));
    }
    for (const auto &note : notes)
        note.first->setContextMenuPolicy(Qt::NoContextMenu);
}

void UIMMIX::placeCells()
{
    for (int c = 1; c <= columnCount; ++c) {
        if (c >= firstHiddenColumn) {
            for (int r = 1; r <= rowCount; ++r)
                cells[r - 1][c - 1]->hide();
        }
        for (int r = 1; r <= rowCount; ++r) {
            cells[r - 1][c - 1]->takeNormalLookFromHost();
            // Output first, source second, both from 0: cells[2][4] gets setPosition(4, 2). Hidden
            // cells get a position and a connection too.
            cells[r - 1][c - 1]->setPosition(c - 1, r - 1);
            connect(cells[r - 1][c - 1], &UIMixItemI::sendOpt, this, &UIMMIX::recOpt);
        }
    }
}

void UIMMIX::setFonts()
{
    const int base = gMac.var.fontPixelSize;
    ui->lbNote->setFont(yaHeiFont(base));
    for (QLabel *label : columnLabels)
        label->setFont(yaHeiFont(base + 2));
}

void UIMMIX::flashPage()
{
    refreshCells();
    if (gMac.var.language != lastLanguage) {
        lastLanguage = gMac.var.language;
        showCaptions();
    }
    showNotes();
}

// Only the cells whose level changed repaint, each within its frame, which
// paints every pixel of itself: switching off the rows area's updates to
// repaint it as a whole would walk its 2,000 widgets twice and dirty each.
void UIMMIX::refreshCells()
{
    for (const auto &row : cells) {
        for (UIMixItemI *cell : row)
            cell->refresh();
    }
}

void UIMMIX::showCaptions()
{
    for (int r = 0; r < rowCount; ++r)
        rowButtons[r]->setText(translateText(QString::fromUtf8(rowCaptions[r])));
    ui->lbNote->setText(translateText(QStringLiteral("调音师便签")));
}

void UIMMIX::showNotes()
{
    // The copies let the lock go before a widget is touched. A text change is wired to
    // storeNote(), which takes the same lock.
    std::array<QString, rowCount> notes;
    QString car;
    {
        const auto lock = gMac.lockRecords();
        std::copy(gMac.var.noteArr, gMac.var.noteArr + rowCount, notes.begin());
        car = gMac.var.noteCar;
    }
    for (int r = 0; r < rowCount; ++r) {
        // An equal text is left alone, because setting it again would move the text cursor in a
        // note being edited.
        if (noteEdits[r]->text() != notes[r])
            showText(noteEdits[r], notes[r]);
    }
    if (ui->leCar->text() != car)
        showText(ui->leCar, car);
}

void UIMMIX::storeNote(int row)
{
    QLineEdit *edit = noteEdits[row - 1];
    // The edit already holds the new text, so a blocked change is undone by showing the stored
    // notes again.
    if (pageInputBlocked()) {
        showNotes();
        return;
    }
    const QString note = edit->text();
    {
        const auto lock = gMac.lockRecords();
        gMac.var.noteArr[row - 1] = note;
    }
    // Written after the lock is released, so that no one waits for the settings to get at the
    // records.
    Setting::setValue(settingsNoteKey(row), note);
}

void UIMMIX::storeCarNote()
{
    if (pageInputBlocked()) {
        showNotes();
        return;
    }
    const QString note = ui->leCar->text();
    {
        const auto lock = gMac.lockRecords();
        gMac.var.noteCar = note;
    }
    Setting::setValue(QLatin1String(SETTINGS_NOTECAR), note);
}

void UIMMIX::recOpt(int cch, int cid)
{
    MacVar &var = gMac.var;
    // Both are set before the cursor moves, because updateHeaderSelection() reads them.
    var.curChannel = static_cast<quint16>(cch);
    var.curMixSource = static_cast<quint16>(cid);
    qCDebug(lcScreens).noquote() << "recUIMixItemI_UpdateChannelUI outCh:" << var.curChannel << ",mixCh:" << var.curMixSource;
    // The callback receives the output first, while cells is indexed by source first.
    const bool moved = cursor.moveTo(cch, cid, [this](int output, int source, bool selected) {
        cells[source][output]->setSelected(selected);
    });
    if (moved)
        updateHeaderSelection();
    // Runs even if the cursor stayed, since its cell may have been scrolled out of view.
    showCursorCell(cch, cid);
}

// Just enough and no more: a cell picked with the pointer at the edge of the
// view is scrolled in by its hidden part only, so it stays under the pointer.
// A page not shown yet has no view and no layout to go by.
void UIMMIX::showCursorCell(int output, int source)
{
    if (!isVisible() || output < 0 || output >= columnCount || source < 0 || source >= rowCount)
        return;
    UIMixItemI *cell = cells[source][output];
    // A cell in a hidden row or column is left alone. The zero margins replace Qt's default of 50
    // pixels around the widget.
    if (cell->isVisibleTo(ui->scrollAreaWidgetContents))
        ui->scrollArea->ensureWidgetVisible(cell, 0, 0);
}

void UIMMIX::updateHeaderSelection()
{
    const int source = gMac.var.curMixSource;
    const int output = gMac.var.curChannel;
    // Goes over all captions, but a move from source 0 to 2 changes the sheets of rows 0 and 2
    // only.
    for (int r = 0; r < rowCount; ++r)
        setCursorLook(rowButtons[r], rowCursorShown[r], r == source, mixCaptionStyle);
    for (int c = 0; c < columnCount; ++c)
        setCursorLook(columnLabels[c], columnCursorShown[c], c == output, mixColumnStyle);
}

void UIMMIX::on_btnOCSelect_clicked()
{
}
