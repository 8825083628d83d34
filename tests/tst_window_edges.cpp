// The geometry of moving and resizing the frameless window by its edges, in
// global coordinates: values in, values out, no window.
#include "app/WindowEdges.h"

#include <QtTest>

class TestWindowEdges : public QObject
{
    Q_OBJECT

private slots:
    // The region column holds the enum's integer values, 0 to 8, so the rows also pin the order of
    // EdgeRegion; 8 is the result away from every edge.
    void edgesAndCursors_data();
    void edgesAndCursors();
    void edgeDragKeepsTheMinimumSize();
};

void TestWindowEdges::edgesAndCursors_data()
{
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<int>("region");
    QTest::addColumn<int>("cursor");

    // A window from (100, 50) to (1359, 729).
    QTest::newRow("top-left pixel") << QPoint(100, 50) << 4 << int(Qt::SizeFDiagCursor);
    // The band is three pixels wide, offsets 0 to 2 from the edge: x = 102 is still the left band
    // and 103 is not. On the right, 1357 is 1359 - 2 and so just inside.
    QTest::newRow("three pixels in: outside the band") << QPoint(103, 300) << 8 << int(Qt::ArrowCursor);
    QTest::newRow("left band") << QPoint(102, 300) << 2 << int(Qt::SizeHorCursor);
    QTest::newRow("right band") << QPoint(1357, 300) << 3 << int(Qt::SizeHorCursor);
    QTest::newRow("top band") << QPoint(600, 52) << 0 << int(Qt::SizeVerCursor);
    QTest::newRow("bottom band") << QPoint(600, 729) << 1 << int(Qt::SizeVerCursor);
    QTest::newRow("bottom-left") << QPoint(101, 728) << 5 << int(Qt::SizeBDiagCursor);
    QTest::newRow("bottom-right") << QPoint(1359, 729) << 6 << int(Qt::SizeFDiagCursor);
    QTest::newRow("top-right") << QPoint(1358, 51) << 7 << int(Qt::SizeBDiagCursor);
}

void TestWindowEdges::edgesAndCursors()
{
    QFETCH(QPoint, pointer);
    QFETCH(int, region);
    QFETCH(int, cursor);
    const EdgeRegion found = edgeRegionAt(QPoint(100, 50), QPoint(1359, 729), pointer);
    QCOMPARE(int(found), region);
    QCOMPARE(int(edgeCursor(found)), cursor);
}

// Each call starts from the same frame, and only the coordinate across the dragged edge counts,
// hence the zeros in the other one.
void TestWindowEdges::edgeDragKeepsTheMinimumSize()
{
    const QPoint topLeft(100, 50);
    const QPoint bottomRight(1359, 729);
    const QSize minimum(300, 200);
    // The left edge follows until the width would fall to the minimum.
    QCOMPARE(resizedFrame(EdgeRegion::Left, topLeft, bottomRight, QPoint(1000, 0), minimum).left(), 1000);
    // 1359 - 1059 is exactly the minimum of 300, so the drag is refused and the edge stays at 100;
    // at 1000 the difference was 359. The top edge behaves alike: 729 - 529 = 200 leaves it at 50.
    QCOMPARE(resizedFrame(EdgeRegion::Left, topLeft, bottomRight, QPoint(1059, 0), minimum).left(), 100);
    QCOMPARE(resizedFrame(EdgeRegion::Top, topLeft, bottomRight, QPoint(0, 529), minimum).top(), 50);
    // Bottom and right end a pixel before the pointer.
    QCOMPARE(resizedFrame(EdgeRegion::Bottom, topLeft, bottomRight, QPoint(0, 800), minimum).bottom(), 799);
    QCOMPARE(resizedFrame(EdgeRegion::BottomRight, topLeft, bottomRight, QPoint(1500, 800), minimum),
             QRect(QPoint(100, 50), QPoint(1499, 799)));
    QCOMPARE(resizedFrame(EdgeRegion::None, topLeft, bottomRight, QPoint(5, 5), minimum),
             QRect(topLeft, bottomRight));
    // Well inside means more than 20 pixels from the edges: 121 is 21 from the left and passes,
    // 120 is exactly 20 and does not.
    QVERIFY(isWellInside(topLeft, bottomRight, QPoint(121, 71)));
    QVERIFY(!isWellInside(topLeft, bottomRight, QPoint(120, 300)));
}

QTEST_GUILESS_MAIN(TestWindowEdges)
#include "tst_window_edges.moc"
