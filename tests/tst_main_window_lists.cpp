#include "MainWindowTest.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHash>
#include <QItemSelectionModel>

// The pages' drop-down lists, opened in the window as `main` builds it, and
// read where the user sees them: on the painted list.
class TestMainWindowLists : public MainWindowTest
{
    Q_OBJECT

private slots:
    void listIsWideEnoughForItsEntries_data() { listRows(); }
    void listIsWideEnoughForItsEntries();
    void listShowsItsColoursAboveAndBehindItsEntries_data() { listRows(); }
    void listShowsItsColoursAboveAndBehindItsEntries();

private:
    // The kinds of list of the pages, in either language: columns page, name
    // (of a combo box), english, listColour and selectionColour.
    static void listRows();
    // Opens the list of the row's combo box on its page; the combo keeps its size.
    QComboBox *openList();
};

namespace {

// The colour most pixels of line `y` of `shot` have, between `left` and `right`.
QColor commonColour(const QImage &shot, int y, int left, int right)
{
    QHash<QRgb, int> counts;
    for (int x = left; x < right; ++x)
        ++counts[shot.pixel(x, y)];
    QRgb common = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            common = it.key();
        }
    }
    return QColor(common);
}

QString seenOnLine(const QString &what, int y, const QColor &seen)
{
    return QStringLiteral("%1, line %2: %3").arg(what).arg(y).arg(seen.name());
}

} // namespace

void TestMainWindowLists::listRows()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QColor>("listColour");
    QTest::addColumn<QColor>("selectionColour");

    const QColor dark(0x25, 0x30, 0x3C);
    const QColor selected(0x4D, 0x7E, 0x9C);
    for (const bool english : {false, true}) {
        const char *language = english ? "English" : "Chinese";
        QTest::addRow("band type, %s", language) << 2 << "cbType" << english << dark << selected;
        QTest::addRow("crossover type, %s", language) << 2 << "cbTypeH" << english << dark << selected;
        QTest::addRow("crossover slope, %s", language) << 2 << "cbDBL" << english << dark << selected;
        QTest::addRow("effect follow, %s", language) << 4 << "comboBox" << english << dark << selected;
        QTest::addRow("Nuvirama effect, %s", language)
            << 0 << "cbNuviraEff" << english << QColor(0x26, 0x28, 0x2B) << QColor(0x40, 0xAC, 0xFF);
    }
}

QComboBox *TestMainWindowLists::openList()
{
    QFETCH(int, page);
    QFETCH(QString, name);
    QFETCH(bool, english);

    open(false);
    if (english) {
        showPage(4);
        click(window(), "btnLanEn");
    }
    showPage(page);
    auto *box = child<QComboBox>(window(), qPrintable(name));
    const QSize closedSize = box->size();
    step("open the list");
    box->showPopup();
    if (!QTest::qWaitForWindowExposed(box->view()->window()))
        return nullptr;
    return box->size() == closedSize ? box : nullptr;
}

// Fusion opened each list as a menu at the combo's own width: the band type's
// entries read "..." there.
void TestMainWindowLists::listIsWideEnoughForItsEntries()
{
    QComboBox *box = openList();
    QVERIFY(box);
    const QAbstractItemView *list = box->view();
    QVERIFY2(list->viewport()->width() >= list->sizeHintForColumn(0),
             qPrintable(QStringLiteral("%1 wide, its entries need %2")
                            .arg(list->viewport()->width())
                            .arg(list->sizeHintForColumn(0))));
}

// As a menu, a white band of the menu's own panel ran above each list, and
// the current entry was drawn in the combo's colours (black for the band type).
void TestMainWindowLists::listShowsItsColoursAboveAndBehindItsEntries()
{
    QFETCH(QColor, listColour);
    QFETCH(QColor, selectionColour);
    QComboBox *box = openList();
    QVERIFY(box);
    const QAbstractItemView *list = box->view();
    QWidget *popup = list->window();
    const QImage shot = popup->grab().toImage();
    // Inside a frame line of 1 px, which may run along the top and the sides.
    const int left = 1;
    const int right = shot.width() - 1;
    const QPoint entriesOrigin = list->viewport()->mapTo(popup, QPoint());
    const int firstEntryTop = entriesOrigin.y() + list->visualRect(box->model()->index(0, 0)).top();
    for (int y = 1; y < firstEntryTop; ++y) {
        for (int x = left; x < right; ++x) {
            const QColor seen = shot.pixelColor(x, y);
            QVERIFY2(near(seen, listColour), qPrintable(seenOnLine(QStringLiteral("above the first entry"), y, seen)));
        }
    }
    for (int row = 0; row < box->count(); ++row) {
        const QModelIndex entry = box->model()->index(row, 0);
        const int middle = list->visualRect(entry).translated(entriesOrigin).center().y();
        QVERIFY(middle < shot.height());
        const bool isSelected = list->selectionModel()->isSelected(entry);
        const QColor seen = commonColour(shot, middle, left, right);
        QVERIFY2(near(seen, isSelected ? selectionColour : listColour),
                 qPrintable(seenOnLine(box->itemText(row), middle, seen)));
    }
}

QTEST_MAIN(TestMainWindowLists)
#include "tst_main_window_lists.moc"
