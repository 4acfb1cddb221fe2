// The two-pin and three-pin jumpers: pin geometry and its rounding, the turn into each
// orientation, the size exchange, colours, clicks and setters.
#include "PanelBench.h"
#include "components/jumpers/RadioPanel.h"
#include "components/jumpers/RoundHalfEven.h"
#include "components/jumpers/ThreeJumper.h"
#include "components/jumpers/TwoJumper.h"

#include <QtTest>
#include <cfenv>
#include <cmath>
#include <functional>
#include <memory>

namespace {

using TOrientationType::otDown;
using TOrientationType::otLeft;
using TOrientationType::otRight;
using TOrientationType::otUp;

// A jumper that counts its repaint requests.
template <class Base> class Counting : public Base {
  public:
    explicit Counting(Component* owner) : Base(owner) {}
    // Calls made through the base class reach this override, so a repaint request from an
    // inherited setter is counted and then still passed on. Requests made while Base is being
    // constructed are not counted, because virtual calls resolve to Base's own version at that
    // point.
    void Invalidate() override {
        ++invalidations;
        Base::Invalidate();
    }
    int invalidations = 0;
};

// A jumper that counts how often its parent painted it.
template <class Base> class PaintCounting : public Base {
  public:
    explicit PaintCounting(Component* owner) : Base(owner) {}
    // Counts Paint calls whether or not the body has to be drawn afresh; BodyCounting below tells
    // those two cases apart.
    void Paint(Canvas& canvas) override {
        ++paints;
        Base::Paint(canvas);
    }
    int paints = 0;
};

// A jumper that counts how often it drew its body.
template <class Base> class BodyCounting : public Base {
  public:
    explicit BodyCounting(Component* owner) : Base(owner) {}
    // Mutable because paintBody is const in the base and the override has to keep that signature,
    // yet must still record the call.
    mutable int bodies = 0;

  protected:
    void paintBody(Canvas& work, const JumperGeometry& g) const override {
        ++bodies;
        Base::paintBody(work, g);
    }
};

// A panel that holds jumpers and paints them into its surface.
class Bench : public PanelBench<> {
  public:
    // The panel is handed in so that a test can choose another kind, as colours() does with a
    // TRadioPanel. The default argument is evaluated at each call, so two benches never share a
    // panel.
    explicit Bench(std::unique_ptr<TCustomPanel> p = std::make_unique<TCustomPanel>(nullptr))
        : PanelBench(std::move(p), QRect(0, 0, 200, 120)) {}
};

QColor col(TColor c) {
    return toQColor(c);
}

// Runs of one colour along a line of a picture: the colour and how many pixels it covers.
struct Run {
    QRgb colour;
    int length;
};
// Walks count pixels from the start point and lengthens the last run while the colour stays the
// same. Black, black, gray gives {black, 2}, {gray, 1}; a count of zero gives an empty list. The
// whole walk must lie inside the picture, since pixel() needs valid coordinates.
std::vector<Run> runs(const QImage& image, QPoint from, QPoint step, int count) {
    std::vector<Run> out;
    for (int i = 0; i < count; ++i, from += step) {
        // Forces the alpha to opaque so that runs are split by colour alone and can be compared
        // directly with opaque QRgb constants.
        const QRgb c = image.pixel(from) | 0xFF000000u;
        if (!out.empty() && out.back().colour == c)
            ++out.back().length;
        else
            out.push_back({c, 1});
    }
    return out;
}

// Checks that the pin in the box (l, t, r, b) is drawn in pin colour right up to its
// box and that the pixels just outside the box along its middle lines are not pin colour.
void checkPin(const Bench& bench, const Control* j, QRect box, TColor around) {
    // QRect::right() and bottom() name the last pixel inside, so one is added to get exclusive
    // edges. The box (8, 6, 6, 6) gives l = 8, t = 6, r = 14, b = 12 and the middle (11, 9);
    // columns 8 and 13 must then be pin colour on row 9, and columns 7 and 14 must not.
    const int l = box.left(), t = box.top(), r = box.right() + 1, b = box.bottom() + 1;
    const int cx = (l + r) / 2, cy = (t + b) / 2;
    const QColor pin = col(clYellow);
    QCOMPARE(bench.at(j, cx, cy), pin);
    QCOMPARE(bench.at(j, l, cy), pin);
    QCOMPARE(bench.at(j, r - 1, cy), pin);
    QCOMPARE(bench.at(j, cx, t), pin);
    QCOMPARE(bench.at(j, cx, b - 1), pin);
    QCOMPARE(bench.at(j, l - 1, cy), col(around));
    QCOMPARE(bench.at(j, r, cy), col(around));
    QCOMPARE(bench.at(j, cx, t - 1), col(around));
    QCOMPARE(bench.at(j, cx, b), col(around));
}

using JumperWrite = std::function<void(TJumperBase&, int)>;
using JumperRead = std::function<int(const TJumperBase&)>;

// Puts a jumper in a given state on the bench.
using PlaceJumper = std::function<TJumperBase*(Bench&)>;
PlaceJumper twoPin(bool closed) {
    // The state is captured by value because the returned function is stored in a test row and
    // runs long after twoPin() has returned, on whatever bench the row's test builds.
    return [closed](Bench& bench) {
        auto* j = bench.add<TTwoJumper>();
        j->SetClosed(closed);
        return j;
    };
}
PlaceJumper threePin(TJumperState state) {
    return [state](Bench& bench) {
        auto* j = bench.add<TThreeJumper>();
        j->SetJumperState(state);
        return j;
    };
}

// Makes an unowned jumper that counts its repaint requests, and points `invalidations` at the count.
using MakeCounting = std::function<std::unique_ptr<TJumperBase>(int*& invalidations)>;
// The counter belongs to the jumper itself, so the pointer handed back is valid just as long as
// the returned jumper lives. Moving the unique_ptr does not move the object, which is why the
// pointer survives the return and the conversion to the base type.
template <class J> std::unique_ptr<TJumperBase> makeCounting(int*& invalidations) {
    auto j = std::make_unique<Counting<J>>(nullptr);
    invalidations = &j->invalidations;
    return j;
}

} // namespace

// A change made to a jumper.
using ChangeJumper = std::function<void(TJumperBase&)>;

// Values in a test row are stored as QVariant, which needs these declarations. The macro
// specialises a Qt template, so it has to stand outside the anonymous namespace, and the function
// aliases must name different signatures: two aliases of one type would specialise the template
// twice.
Q_DECLARE_METATYPE(JumperWrite)
Q_DECLARE_METATYPE(ChangeJumper)
Q_DECLARE_METATYPE(JumperRead)
Q_DECLARE_METATYPE(PlaceJumper)
Q_DECLARE_METATYPE(MakeCounting)
Q_DECLARE_METATYPE(TOrientationType)
Q_DECLARE_METATYPE(TJumperState)
Q_DECLARE_METATYPE(TBorderStyle)

class TestJumpers : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test finds the tests by these slot names. A slot ending in _data is not a test of its
    // own: it fills the table for the slot without the suffix, which then runs once per row, so a
    // pair has to be renamed together.
    void roundHalfEven_data();
    void roundHalfEven();
    void roundHalfEvenAgreesWithNearestEven();
    void defaults();
    void twoPinPins_data();
    void twoPinPins();
    void threePinGeometry_data();
    void threePinGeometry();
    void turns_data();
    void turns();
    void sizeExchangeAfterFirstPaint();
    void sideWaysSizeKeptAtFirstPaint();
    void sizeExchangeRepaintsByItself();
    void swapPendingOnlyClearedByPaint();
    void colours_data();
    void colours();
    void ownColours();
    void twoPinClickToggles();
    void mouseOnParent();
    void disabledJumperPressGoesToParent_data();
    void disabledJumperPressGoesToParent();
    void threePinCycle_data();
    void threePinCycle();
    void allowOpen();
    void setters_data();
    void setters();
    void unchangedValueCausesNoPaint();
    void repaintShowsEveryChange_data();
    void repaintShowsEveryChange();
    void repaintWithoutChangeDrawsNoBody();
    void scaledDrawing_data();
    void scaledDrawing();
};

// The quotient is given as two integers so that a tie is exact: 10 / 4 is 2.5 and goes to 2, while
// 14 / 4 is 3.5 and goes to 4. Rounding half up would fail the first of these, rounding half down
// the second.
void TestJumpers::roundHalfEven_data() {
    QTest::addColumn<int>("numerator");
    QTest::addColumn<int>("denominator");
    QTest::addColumn<int>("expected");
    QTest::newRow("2.5 down to even") << 10 << 4 << 2;
    QTest::newRow("3.5 up to even") << 14 << 4 << 4;
    QTest::newRow("0.5 to zero") << 1 << 2 << 0;
    QTest::newRow("1.5 to two") << 3 << 2 << 2;
    QTest::newRow("2.25 down") << 9 << 4 << 2;
    QTest::newRow("2.75 up") << 11 << 4 << 3;
    QTest::newRow("exact") << 12 << 4 << 3;
    // A divisor of 3.5 is written by doubling both sides: 34 / 3.5 becomes 68 / 7 = 9.71, which
    // rounds to 10. The next two rows are built the same way.
    QTest::newRow("34 / 3.5") << 68 << 7 << 10;
    QTest::newRow("60 / 3.5") << 120 << 7 << 17;
    QTest::newRow("41 / 4.5") << 82 << 9 << 9;
    // Negative values get rows of their own because C++ integer division truncates towards zero
    // and leaves a negative remainder: -3 / 2 truncates to -1, but the nearest even result is -2.
    QTest::newRow("-0.5 to zero") << -1 << 2 << 0;
    QTest::newRow("-1.5 to minus two") << -3 << 2 << -2;
    QTest::newRow("-2.5 to minus two") << -5 << 2 << -2;
    QTest::newRow("-0.25 to zero") << -1 << 4 << 0;
    QTest::newRow("-0.75 to minus one") << -3 << 4 << -1;
}

void TestJumpers::roundHalfEven() {
    QFETCH(int, numerator);
    QFETCH(int, denominator);
    QFETCH(int, expected);
    // The leading :: is needed, since inside this member function the plain name finds the test
    // slot and not the free function under test.
    QCOMPARE(::roundHalfEven(numerator, denominator), expected);
}

void TestJumpers::roundHalfEvenAgreesWithNearestEven() {
    // Every fraction with these denominators is exact in a double, so nearbyint in the
    // default rounding mode is a trustworthy second opinion.
    QCOMPARE(std::fegetround(), FE_TONEAREST);
    // Of these denominators just 2 and 4 can produce ties, as in 5 / 2 or 10 / 4; a fraction over
    // 3, 7 or 9 never lands on a half and so checks plain rounding. The range is symmetric to
    // cover both signs and zero.
    for (int den : {2, 3, 4, 7, 9})
        for (int num = -60; num <= 60; ++num)
            QCOMPARE(::roundHalfEven(num, den),
                     static_cast<int>(std::nearbyint(static_cast<double>(num) / den)));
}

// Other tests lean on these values: the pixel positions in colours_data() assume sizes of 34 x 18
// and 43 x 18, and setters_data() picks values that differ from these defaults. A changed default
// has to be followed up there.
void TestJumpers::defaults() {
    TTwoJumper two(nullptr);
    QCOMPARE(two.Width(), 34);
    QCOMPARE(two.Height(), 18);
    QCOMPARE(two.Orientation(), otUp);
    QCOMPARE(two.Closed(), false);
    QCOMPARE(two.BaseColor(), clGray);
    QCOMPARE(two.JumperColor(), clMaroon);
    QCOMPARE(two.PinColor(), clYellow);
    QCOMPARE(two.BorderStyle(), TBorderStyle::bsSingle);
    QCOMPARE(two.SwapPending(), false);
    QCOMPARE(two.Painted(), false);
    QVERIFY(!two.OnClick);
    QCOMPARE(two.ClassName(), QStringLiteral("TTwoJumper"));

    TThreeJumper three(nullptr);
    QCOMPARE(three.Width(), 43);
    QCOMPARE(three.Height(), 18);
    QCOMPARE(three.Orientation(), otUp);
    QCOMPARE(three.JumperState(), TJumperState::jsOpen);
    QCOMPARE(three.AllowOpen(), true);
    QCOMPARE(three.BaseColor(), clGray);
    QCOMPARE(three.JumperColor(), clMaroon);
    QCOMPARE(three.PinColor(), clYellow);
    QCOMPARE(three.BorderStyle(), TBorderStyle::bsSingle);
    QCOMPARE(three.SwapPending(), false);
    QCOMPARE(three.Painted(), false);
    QCOMPARE(three.ClassName(), QStringLiteral("TThreeJumper"));
}

void TestJumpers::twoPinPins_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QRect>("leftPin");
    QTest::addColumn<QRect>("rightPin");
    // Boxes as (left, top, width, height); the pins are discs inscribed in them.
    QTest::newRow("34x18 open") << 34 << 18 << false << QRect(8, 6, 6, 6) << QRect(20, 6, 6, 6);
    // The same boxes as in the open row: putting the cap on changes what surrounds the pins but
    // must not move or resize them.
    QTest::newRow("34x18 closed") << 34 << 18 << true << QRect(8, 6, 6, 6) << QRect(20, 6, 6, 6);
    // k = 17, radius min(5, 10 / 4 = 2.5 rounded to even 2) = 2.
    QTest::newRow("60x10 radius tie") << 60 << 10 << false << QRect(16, 3, 4, 4) << QRect(40, 3, 4, 4);
    // k = 13, radius min(4, 5.5 -> 6) = 4: the pin row length limits it.
    // Odd height: the pin row sits at h div 2 = 8, one row above the middle.
    QTest::newRow("34x17") << 34 << 17 << false << QRect(8, 5, 6, 6) << QRect(20, 5, 6, 6);
    // The left box is a disc of radius 4 about (14, 11), and the right one is its mirror image in
    // the width, as 14 + 31 = 45. The centres in the other rows add up to the width too, for
    // example 18 + 42 = 60.
    QTest::newRow("45x22") << 45 << 22 << false << QRect(10, 7, 8, 8) << QRect(27, 7, 8, 8);
}

void TestJumpers::twoPinPins() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, closed);
    QFETCH(QRect, leftPin);
    QFETCH(QRect, rightPin);
    Bench bench;
    auto* j = bench.add<TTwoJumper>();
    j->SetWidth(width);
    j->SetHeight(height);
    j->SetClosed(closed);
    bench.paint();
    // A closed cap covers the base, so the pixels just outside the pins change from base colour to
    // cap colour.
    const TColor body = closed ? clMaroon : clGray;
    checkPin(bench, j, leftPin, body);
    checkPin(bench, j, rightPin, body);
}

void TestJumpers::threePinGeometry_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QList<QRect>>("pins");
    QTest::addColumn<int>("leftCapEnd");    // first column right of the left cap
    QTest::addColumn<int>("rightCapStart"); // first column of the right cap
    // The pin centres are 10, 21 and 33, with the middle one at 43 div 2. Both caps reach 6
    // columns past that middle, so the left cap ends before column 21 + 6 = 27 and the right cap
    // starts at column 21 - 6 = 15; the middle pin lies under either cap.
    QTest::newRow("43x18") << 43 << 18 << QList<QRect>{{7, 6, 6, 6}, {18, 6, 6, 6}, {30, 6, 6, 6}} << 27
                           << 15;
    // k = 13, radius min(4, 10 / 4 = 2.5 rounded to even 2) = 2; mx = 30, s = 18.
    QTest::newRow("60x12 radius tie")
        << 60 << 12 << QList<QRect>{{12, 4, 4, 4}, {28, 4, 4, 4}, {44, 4, 4, 4}} << 39 << 21;
}

void TestJumpers::threePinGeometry() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QList<QRect>, pins);
    QFETCH(int, leftCapEnd);
    QFETCH(int, rightCapStart);
    Bench bench;
    auto* j = bench.add<TThreeJumper>();
    j->SetWidth(width);
    j->SetHeight(height);
    bench.paint();
    // The jumper is still in its default open state here, so base colour must surround all three
    // pins before the cap is moved.
    for (const QRect& pin : pins)
        checkPin(bench, j, pin, clGray);

    // Integer division picks the pin row; for the even heights used here it is the row just below
    // the exact middle.
    const int cy = height / 2;
    j->SetJumperState(TJumperState::jsLeft);
    bench.paint();
    QCOMPARE(bench.at(j, 0, 0), col(clBlack));
    QCOMPARE(bench.at(j, 3, cy), col(clMaroon));
    // The last column of the cap is its black outline, and the very next one must already be base.
    // Together the two checks fix the edge to the pixel: at a width of 43, column 26 is black and
    // column 27 gray.
    QCOMPARE(bench.at(j, leftCapEnd - 1, cy), col(clBlack));
    QCOMPARE(bench.at(j, leftCapEnd, cy), col(clGray));
    QCOMPARE(bench.at(j, leftCapEnd - 1, height - 1), col(clBlack));

    j->SetJumperState(TJumperState::jsRight);
    bench.paint();
    QCOMPARE(bench.at(j, rightCapStart - 1, cy), col(clGray));
    QCOMPARE(bench.at(j, rightCapStart, cy), col(clBlack));
    QCOMPARE(bench.at(j, rightCapStart + 1, cy), col(clMaroon));
    QCOMPARE(bench.at(j, width - 1, height - 1), col(clBlack));
    // Column 3 was under the cap a moment ago, so this also shows that moving the cap to the right
    // uncovers the base on the left.
    QCOMPARE(bench.at(j, 3, cy), col(clGray));
}

void TestJumpers::turns_data() {
    QTest::addColumn<TOrientationType>("orientation");
    QTest::addColumn<QPoint>("pinTop");   // the top row of the first pin, drawn upright at (10, 5)
    QTest::addColumn<QPoint>("belowPin"); // the row just under that pin, (10, 11), under the cap
    QTest::addColumn<QPoint>("capEnd");   // (3, 8), inside the left cap
    QTest::addColumn<QPoint>("freeEnd");  // (39, 8), the uncovered far end of the base
    // A three-pin jumper 43 x 17 with its cap on the left: the odd height makes the
    // drawing differ from its own mirror image across the pin row, so each turn shows.
    QTest::newRow("up") << otUp << QPoint(10, 5) << QPoint(10, 11) << QPoint(3, 8) << QPoint(39, 8);
    // Half a turn takes (x, y) to (42 - x, 16 - y), so the pin top (10, 5) lands on (32, 11) and
    // the row below the pin, (10, 11), on (32, 5).
    QTest::newRow("down") << otDown << QPoint(32, 11) << QPoint(32, 5) << QPoint(39, 8) << QPoint(3, 8);
    // Turned left, (x, y) goes to (y, 42 - x): (10, 5) becomes (5, 32), and the capped end (3, 8)
    // moves to the bottom at (8, 39).
    QTest::newRow("left") << otLeft << QPoint(5, 32) << QPoint(11, 32) << QPoint(8, 39) << QPoint(8, 3);
    // Turned right, (x, y) goes to (16 - y, x): (10, 5) becomes (11, 10), and the capped end (3,
    // 8) moves to the top at (8, 3).
    QTest::newRow("right") << otRight << QPoint(11, 10) << QPoint(5, 10) << QPoint(8, 3) << QPoint(8, 39);
}

void TestJumpers::turns() {
    QFETCH(TOrientationType, orientation);
    QFETCH(QPoint, pinTop);
    QFETCH(QPoint, belowPin);
    QFETCH(QPoint, capEnd);
    QFETCH(QPoint, freeEnd);
    Bench bench;
    auto* j = bench.add<TThreeJumper>();
    // Orientation and size are both set before the first paint, so the 17 x 43 of a sideways
    // jumper is taken as it stands and not exchanged. Painting in between would turn it into 43 x
    // 17.
    j->SetOrientation(orientation);
    if (isUpright(orientation))
        j->SetBounds(10, 10, 43, 17);
    else
        j->SetBounds(10, 10, 17, 43);
    j->SetJumperState(TJumperState::jsLeft);
    bench.paint();
    QCOMPARE(j->Width(), isUpright(orientation) ? 43 : 17);
    QCOMPARE(j->RotatedBitmap().size(), QSize(j->Width(), j->Height()));
    // The work bitmap keeps the upright size in every orientation, and just the rotated one takes
    // the size of the control. The body is thus laid out once, upright, and turned afterwards.
    QCOMPARE(j->WorkBitmap().size(), QSize(43, 17));
    QCOMPARE(bench.at(j, pinTop.x(), pinTop.y()), col(clYellow));
    QCOMPARE(bench.at(j, belowPin.x(), belowPin.y()), col(clMaroon));
    QCOMPARE(bench.at(j, capEnd.x(), capEnd.y()), col(clMaroon));
    QCOMPARE(bench.at(j, freeEnd.x(), freeEnd.y()), col(clGray));
}

void TestJumpers::sizeExchangeAfterFirstPaint() {
    Bench bench;
    auto* j = bench.add<TTwoJumper>();
    bench.paint();
    QVERIFY(j->Painted());

    j->SetOrientation(otLeft);
    // Going from upright to sideways on a jumper that has already been painted just raises the
    // flag. The exchange of width and height waits for the next paint, so a caller reading the
    // size straight after the write still sees the old one.
    QVERIFY(j->SwapPending());
    QCOMPARE(j->Width(), 34); // the write alone changes no size
    bench.paint();
    QCOMPARE(j->Width(), 18);
    QCOMPARE(j->Height(), 34);
    QVERIFY(!j->SwapPending());

    bench.paint(); // the further paint the size change asked for
    QCOMPARE(j->Width(), 18);
    QCOMPARE(j->Height(), 34);
    // Upright, the pins sit at (11, 9) and (23, 9); turned left, x becomes 33 - row.
    QCOMPARE(bench.at(j, 9, 22), col(clYellow));
    // The second pin follows the same turn: upright (23, 9) gives row 33 - 23 = 10. The point
    // halfway between the pins, (17, 9), gives row 16 and must show the base.
    QCOMPARE(bench.at(j, 9, 10), col(clYellow));
    QCOMPARE(bench.at(j, 9, 16), col(clGray));
    QCOMPARE(bench.at(j, 0, 0), col(clBtnFace));

    // Back within the sideways pair: no exchange.
    j->SetOrientation(otRight);
    QVERIFY(!j->SwapPending());
    bench.paint();
    QCOMPARE(j->Width(), 18);
    QCOMPARE(j->Height(), 34);
}

void TestJumpers::sideWaysSizeKeptAtFirstPaint() {
    Bench bench;
    auto* j = bench.add<TTwoJumper>();
    j->SetBounds(10, 10, 18, 34);
    j->SetOrientation(otRight);
    // The flag goes up before the first paint as well, but that paint merely clears it and keeps
    // 18 x 34. This lets a layout give a sideways jumper its final size in advance; the exchange
    // is for jumpers that have been on screen already.
    QVERIFY(j->SwapPending());
    bench.paint();
    QVERIFY(!j->SwapPending());
    QCOMPARE(j->Width(), 18);
    QCOMPARE(j->Height(), 34);
    // Turned right, upright (x, y) lands on (17 - y, x): pins at (8, 11) and (8, 23).
    QCOMPARE(bench.at(j, 8, 11), col(clYellow));
    QCOMPARE(bench.at(j, 8, 23), col(clYellow));
    QCOMPARE(bench.at(j, 8, 17), col(clGray));
}

void TestJumpers::sizeExchangeRepaintsByItself() {
    Bench bench;
    auto* j = bench.add<TTwoJumper>();
    bench.panel->show(); // a top-level panel: show the widget itself
    // The window has to be exposed before Qt delivers paint events, and this test depends on
    // those: it never calls bench.paint().
    QVERIFY(QTest::qWaitForWindowExposed(bench.panel.get()));
    QTRY_VERIFY(j->Painted());

    j->SetOrientation(otLeft);
    // The exchange happens inside a paint that the orientation write requested, so the test polls
    // while events are processed instead of reading the size at once.
    QTRY_COMPARE(j->Height(), 34);
    QCOMPARE(j->Width(), 18);
    // No further request from here: the paint the size change asked for draws the turned pins.
    QTRY_COMPARE(bench.at(j, 9, 22), col(clYellow));
    QTRY_COMPARE(bench.at(j, 9, 10), col(clYellow));
}

void TestJumpers::swapPendingOnlyClearedByPaint() {
    Bench bench;
    auto* j = bench.add<TTwoJumper>();
    bench.paint();
    // Up and down share one pair of width and height, so this turn leaves nothing to exchange.
    j->SetOrientation(otDown); // same pair
    QVERIFY(!j->SwapPending());
    j->SetOrientation(otLeft);
    j->SetOrientation(otUp); // back before any paint: the flag stays
    QVERIFY(j->SwapPending());
    bench.paint();
    QVERIFY(!j->SwapPending());
    // The exchange follows the flag and not the final orientation: the jumper ends upright but
    // measures 18 x 34, because turning to the side and back did not cancel the pending exchange.
    QCOMPARE(j->Width(), 18);
    QCOMPARE(j->Height(), 34);
}

void TestJumpers::colours_data() {
    QTest::addColumn<PlaceJumper>("place");
    QTest::addColumn<TBorderStyle>("border");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<TColor>("expected");
    // A background unlike any of the jumper colours, so that a pixel showing the panel cannot be
    // mistaken for base, cap, pin or outline. It must equal the colour that colours() gives the
    // panel.
    const TColor panel = rgbColor(0, 128, 128);
    const auto single = TBorderStyle::bsSingle;
    const auto none = TBorderStyle::bsNone;
    QTest::newRow("two open: background") << twoPin(false) << single << QPoint(0, 0) << panel;
    QTest::newRow("two open: cut corner") << twoPin(false) << single << QPoint(1, 1) << panel;
    // Column 17 is the middle of a jumper 34 wide, clear of both pins. Its outline is expected on
    // row 1 and not row 0, since an open base keeps a margin of one pixel.
    QTest::newRow("two open: outline") << twoPin(false) << single << QPoint(17, 1) << clBlack;
    QTest::newRow("two open: base") << twoPin(false) << single << QPoint(17, 9) << clGray;
    QTest::newRow("two open: pin") << twoPin(false) << single << QPoint(11, 9) << clYellow;
    QTest::newRow("two open no border: edge") << twoPin(false) << none << QPoint(17, 1) << clGray;
    // A closed cap has no margin: its black outline starts right at (0, 0), and (1, 1) is already
    // cap colour where the open jumper still shows the panel.
    QTest::newRow("two closed: corner") << twoPin(true) << single << QPoint(0, 0) << clBlack;
    QTest::newRow("two closed: inside") << twoPin(true) << single << QPoint(1, 1) << clMaroon;
    QTest::newRow("two closed: middle") << twoPin(true) << single << QPoint(17, 9) << clMaroon;
    QTest::newRow("two closed: pin") << twoPin(true) << single << QPoint(23, 9) << clYellow;
    // Without a border the closed two-pin cap loses its outline, so the cap colour reaches the
    // corner. The three-pin rows further down expect the opposite.
    QTest::newRow("two closed no border: corner") << twoPin(true) << none << QPoint(0, 0) << clMaroon;
    QTest::newRow("three open: background")
        << threePin(TJumperState::jsOpen) << single << QPoint(0, 0) << panel;
    QTest::newRow("three open: outline")
        << threePin(TJumperState::jsOpen) << single << QPoint(20, 1) << clBlack;
    QTest::newRow("three open: base") << threePin(TJumperState::jsOpen) << single << QPoint(3, 9) << clGray;
    QTest::newRow("three open: middle pin")
        << threePin(TJumperState::jsOpen) << single << QPoint(21, 9) << clYellow;
    QTest::newRow("three open no border: edge")
        << threePin(TJumperState::jsOpen) << none << QPoint(20, 1) << clGray;
    QTest::newRow("three left: corner")
        << threePin(TJumperState::jsLeft) << single << QPoint(0, 0) << clBlack;
    QTest::newRow("three left: cap") << threePin(TJumperState::jsLeft) << single << QPoint(3, 9) << clMaroon;
    QTest::newRow("three left: base edge")
        << threePin(TJumperState::jsLeft) << single << QPoint(41, 9) << clBlack;
    // On a three-pin jumper the border style governs the outline of the base alone. The cap keeps
    // its black edge with bsNone, both at the corner and at column 26, its last column, while the
    // base edge at column 41 turns gray.
    QTest::newRow("three left no border: cap corner")
        << threePin(TJumperState::jsLeft) << none << QPoint(0, 0) << clBlack;
    QTest::newRow("three left no border: cap edge")
        << threePin(TJumperState::jsLeft) << none << QPoint(26, 9) << clBlack;
    QTest::newRow("three left no border: base edge")
        << threePin(TJumperState::jsLeft) << none << QPoint(41, 9) << clGray;
    QTest::newRow("three right: background")
        << threePin(TJumperState::jsRight) << single << QPoint(0, 0) << panel;
    QTest::newRow("three right: corner")
        << threePin(TJumperState::jsRight) << single << QPoint(42, 17) << clBlack;
    // Column 17 is a narrow spot: the right cap starts with its outline at column 15 and the
    // middle pin begins at column 18, so cap colour shows just between them.
    QTest::newRow("three right: cap")
        << threePin(TJumperState::jsRight) << single << QPoint(17, 9) << clMaroon;
    QTest::newRow("three right: base edge")
        << threePin(TJumperState::jsRight) << single << QPoint(1, 9) << clBlack;
    QTest::newRow("three right no border: base edge")
        << threePin(TJumperState::jsRight) << none << QPoint(1, 9) << clGray;
    QTest::newRow("three right no border: cap corner")
        << threePin(TJumperState::jsRight) << none << QPoint(42, 17) << clBlack;
}

void TestJumpers::colours() {
    QFETCH(PlaceJumper, place);
    QFETCH(TBorderStyle, border);
    QFETCH(QPoint, pixel);
    QFETCH(TColor, expected);
    // A TRadioPanel takes the place of the default panel, so the background rows check that the
    // jumper's margin shows the colour of that kind of parent.
    Bench bench(std::make_unique<TRadioPanel>(nullptr));
    bench.panel->SetColor(rgbColor(0, 128, 128));
    TJumperBase* j = place(bench);
    j->SetBorderStyle(border);
    bench.paint();
    QCOMPARE(bench.at(j, pixel.x(), pixel.y()), col(expected));
}

void TestJumpers::ownColours() {
    const TColor base = rgbColor(1, 2, 3), cap = rgbColor(200, 10, 10), pin = rgbColor(10, 200, 10);
    Bench bench;
    auto* two = bench.add<TTwoJumper>({10, 10});
    auto* three = bench.add<TThreeJumper>({10, 40});
    // The casts give the braced list a single element type; two different pointer types would
    // leave the loop without one to deduce.
    for (TJumperBase* j : {static_cast<TJumperBase*>(two), static_cast<TJumperBase*>(three)}) {
        j->SetBaseColor(base);
        j->SetJumperColor(cap);
        j->SetPinColor(pin);
    }
    // With the cap on the right, one paint shows all three colours: base at column 3, cap at
    // column 17 and the right pin at column 33.
    three->SetJumperState(TJumperState::jsRight);
    bench.paint();
    QCOMPARE(bench.at(two, 17, 9), col(base));
    QCOMPARE(bench.at(two, 11, 9), col(pin));
    QCOMPARE(bench.at(three, 3, 9), col(base));
    QCOMPARE(bench.at(three, 17, 9), col(cap));
    QCOMPARE(bench.at(three, 33, 9), col(pin));
    two->SetClosed(true);
    bench.paint();
    QCOMPARE(bench.at(two, 17, 9), col(cap));
}

void TestJumpers::twoPinClickToggles() {
    Bench bench;
    auto* j = bench.add<TTwoJumper>();
    QList<bool> seen;
    j->OnClick = [&](Component* sender) {
        QCOMPARE(sender, j);
        // Recording the state inside the handler shows that the toggle is done before OnClick
        // fires, so a handler reads the new value.
        seen << j->Closed();
    };
    j->Click();
    QCOMPARE(j->Closed(), true);
    j->Click();
    QCOMPARE(j->Closed(), false);
    QCOMPARE(seen, (QList<bool>{true, false}));
    bench.paint();
    // After two clicks the jumper is open again, and (1, 1) tells the states apart: it shows the
    // panel when open and the cap when closed.
    QCOMPARE(bench.at(j, 1, 1), col(bench.panel->Color()));
}

void TestJumpers::mouseOnParent() {
    Bench bench;
    auto* j = bench.add<TTwoJumper>({20, 30});
    int clicks = 0;
    j->OnClick = [&](Component*) { ++clicks; };
    bench.panel->show(); // a top-level panel: show the widget itself
    QVERIFY(QTest::qWaitForWindowExposed(bench.panel.get()));
    // In panel coordinates: the jumper covers (20, 30) to (53, 47), so this point lies 5 pixels
    // inside it in both directions. The mouse events go to the panel widget, which has to find the
    // jumper under them.
    const QPoint onJumper(25, 35);

    QTest::mouseClick(bench.panel.get(), Qt::LeftButton, {}, onJumper);
    QCOMPARE(j->Closed(), true);
    QCOMPARE(clicks, 1);
    QTRY_COMPARE(bench.at(j, 1, 1), col(clMaroon)); // the click asked for the repaint

    // A double click arrives as press, release, double-click press, release: one toggle.
    QTest::mousePress(bench.panel.get(), Qt::LeftButton, {}, onJumper);
    QTest::mouseRelease(bench.panel.get(), Qt::LeftButton, {}, onJumper);
    QTest::mouseDClick(bench.panel.get(), Qt::LeftButton, {}, onJumper);
    QTest::mouseRelease(bench.panel.get(), Qt::LeftButton, {}, onJumper);
    // The single click above closed the jumper, so one toggle opens it. Counting the double-click
    // press as a second click would leave it closed and bring the count to 3.
    QCOMPARE(j->Closed(), false);
    QCOMPARE(clicks, 2);

    QTest::mouseClick(bench.panel.get(), Qt::LeftButton, {}, QPoint(5, 5)); // beside it
    QCOMPARE(j->Closed(), false);
    QCOMPARE(clicks, 2);
}

// A disabled jumper takes no press: the press is the panel's own, as if the jumper were not
// there; an enabled one keeps it from the panel.
void TestJumpers::disabledJumperPressGoesToParent_data() {
    QTest::addColumn<bool>("threePin");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("jumperClicks");
    QTest::addColumn<int>("panelClicks");
    QTest::newRow("two-pin, enabled") << false << true << 1 << 0;
    QTest::newRow("two-pin, disabled") << false << false << 0 << 1;
    QTest::newRow("three-pin, enabled") << true << true << 1 << 0;
    QTest::newRow("three-pin, disabled") << true << false << 0 << 1;
}

void TestJumpers::disabledJumperPressGoesToParent() {
    QFETCH(bool, threePin);
    QFETCH(bool, enabled);
    QFETCH(int, jumperClicks);
    QFETCH(int, panelClicks);
    Bench bench;
    // The two arms have unrelated pointer types, so they are cast to the shared base to give the
    // conditional one type.
    Control* j = threePin ? static_cast<Control*>(bench.add<TThreeJumper>({20, 30}))
                          : static_cast<Control*>(bench.add<TTwoJumper>({20, 30}));
    j->SetEnabled(enabled);
    int clicks = 0;
    int panel = 0;
    j->OnClick = [&](Component*) { ++clicks; };
    // The sender is checked as well as the count: a press that falls through must arrive as the
    // panel's own click and not as the jumper's, passed on.
    bench.panel->OnClick = [&](Component* sender) {
        QCOMPARE(sender, static_cast<Component*>(bench.panel.get()));
        ++panel;
    };
    bench.panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(bench.panel.get()));
    QTest::mouseClick(bench.panel.get(), Qt::LeftButton, {}, QPoint(25, 35));
    // Checking both counts shows that one press is handled exactly once, either by the jumper or
    // by the panel.
    QCOMPARE(clicks, jumperClicks);
    QCOMPARE(panel, panelClicks);
    // The state moved only with a click of the jumper itself.
    if (threePin)
        QCOMPARE(static_cast<TThreeJumper*>(j)->JumperState(),
                 enabled ? TJumperState::jsLeft : TJumperState::jsOpen);
    else
        QCOMPARE(static_cast<TTwoJumper*>(j)->Closed(), enabled);
}

void TestJumpers::threePinCycle_data() {
    QTest::addColumn<bool>("allowOpen");
    QTest::addColumn<TJumperState>("start");
    QTest::addColumn<QList<TJumperState>>("sequence");
    using enum TJumperState;
    // One entry more than the three states, to show that the cycle wraps round from open to left.
    QTest::newRow("open allowed") << true << jsOpen << QList<TJumperState>{jsLeft, jsRight, jsOpen, jsLeft};
    // Starts on the left because jsOpen would be refused once opening is not allowed. The cycle
    // then has two states and alternates between them.
    QTest::newRow("open not allowed") << false << jsLeft << QList<TJumperState>{jsRight, jsLeft, jsRight};
    QTest::newRow("from the right, allowed") << true << jsRight << QList<TJumperState>{jsOpen, jsLeft};
}

void TestJumpers::threePinCycle() {
    QFETCH(bool, allowOpen);
    QFETCH(TJumperState, start);
    QFETCH(QList<TJumperState>, sequence);
    TThreeJumper j(nullptr);
    // The permission goes first, as it limits which states can be set. Clearing it already moves a
    // new jumper from open to left; the start state is then written over that and checked before
    // any click.
    j.SetAllowOpen(allowOpen);
    j.SetJumperState(start);
    QCOMPARE(j.JumperState(), start);
    QList<TJumperState> seen;
    j.OnClick = [&](Component* sender) {
        QCOMPARE(sender, &j);
        // Read inside the handler, so the sequence also proves that the cap has moved by the time
        // OnClick fires.
        seen << j.JumperState();
    };
    for (int i = 0; i < sequence.size(); ++i)
        j.Click();
    QCOMPARE(seen, sequence);
}

void TestJumpers::allowOpen() {
    Counting<TThreeJumper> j(nullptr);
    int clicks = 0;
    j.OnClick = [&](Component*) { ++clicks; };
    // A new jumper is open, so forbidding that state has to move the cap at once, to jsLeft, and
    // ask for a repaint.
    j.SetAllowOpen(false);
    QCOMPARE(j.JumperState(), TJumperState::jsLeft);
    QVERIFY(j.invalidations >= 1);

    // Reset so that the check below sees just the refused write, which must leave both the state
    // and the repaint count alone.
    j.invalidations = 0;
    j.SetJumperState(TJumperState::jsOpen); // refused silently
    QCOMPARE(j.JumperState(), TJumperState::jsLeft);
    QCOMPARE(j.invalidations, 0);

    j.SetJumperState(TJumperState::jsRight);
    j.SetAllowOpen(true); // does not reopen
    QCOMPARE(j.JumperState(), TJumperState::jsRight);
    j.SetAllowOpen(false); // only an open cap moves
    QCOMPARE(j.JumperState(), TJumperState::jsRight);
    // The cap moved several times in this test, yet OnClick did not fire: it reports clicks, not
    // changes made by code.
    QCOMPARE(clicks, 0);
}

void TestJumpers::setters_data() {
    QTest::addColumn<MakeCounting>("make");
    QTest::addColumn<JumperWrite>("write");
    QTest::addColumn<JumperRead>("read");
    QTest::addColumn<int>("other");
    // These helpers capture nothing, so the row functions can hold copies of them; a reference
    // would dangle once this function returns and the rows run. The casts are valid because a row
    // pairs them with a maker of the same type.
    auto two = [](TJumperBase& j) -> TTwoJumper& { return static_cast<TTwoJumper&>(j); };
    auto three = [](TJumperBase& j) -> TThreeJumper& { return static_cast<TThreeJumper&>(j); };
    auto cthree = [](const TJumperBase& j) -> const TThreeJumper& {
        return static_cast<const TThreeJumper&>(j);
    };
    const MakeCounting makeTwo = makeCounting<TTwoJumper>, makeThree = makeCounting<TThreeJumper>;
    // The five properties of the common base are checked on both jumper types. Values travel as
    // int so that colours, enums and booleans fit the same columns, and the row's own functions
    // convert them back.
    for (const auto& [k, make] :
         {std::pair{QByteArray("two-pin "), makeTwo}, std::pair{QByteArray("three-pin "), makeThree}}) {
        QTest::newRow(k + "BaseColor")
            << make << JumperWrite([](TJumperBase& j, int v) { j.SetBaseColor(v); })
            << JumperRead([](const TJumperBase& j) { return int(j.BaseColor()); }) << int(clBlue);
        QTest::newRow(k + "JumperColor")
            << make << JumperWrite([](TJumperBase& j, int v) { j.SetJumperColor(v); })
            << JumperRead([](const TJumperBase& j) { return int(j.JumperColor()); }) << int(clBlue);
        QTest::newRow(k + "PinColor")
            << make << JumperWrite([](TJumperBase& j, int v) { j.SetPinColor(v); })
            << JumperRead([](const TJumperBase& j) { return int(j.PinColor()); }) << int(clBlue);
        QTest::newRow(k + "BorderStyle")
            << make << JumperWrite([](TJumperBase& j, int v) { j.SetBorderStyle(TBorderStyle(v)); })
            << JumperRead([](const TJumperBase& j) { return int(j.BorderStyle()); })
            << int(TBorderStyle::bsNone);
        // otDown is in the same upright pair as the default otUp, so this row tests a plain
        // property change with no exchange of sizes involved.
        QTest::newRow(k + "Orientation")
            << make << JumperWrite([](TJumperBase& j, int v) { j.SetOrientation(TOrientationType(v)); })
            << JumperRead([](const TJumperBase& j) { return int(j.Orientation()); }) << int(otDown);
    }
    QTest::newRow("two-pin Closed") << makeTwo << JumperWrite([two](TJumperBase& j, int v) {
        two(j).SetClosed(v);
    }) << JumperRead([](const TJumperBase& j) { return int(static_cast<const TTwoJumper&>(j).Closed()); })
                                    << 1;
    QTest::newRow("three-pin JumperState")
        << makeThree
        << JumperWrite([three](TJumperBase& j, int v) { three(j).SetJumperState(TJumperState(v)); })
        << JumperRead([cthree](const TJumperBase& j) { return int(cthree(j).JumperState()); })
        << int(TJumperState::jsRight);
    // Clearing AllowOpen on a jumper in its default open state also moves the cap to jsLeft, so
    // the change is visible and goes with the repaint request that setters() expects.
    QTest::newRow("three-pin AllowOpen")
        << makeThree << JumperWrite([three](TJumperBase& j, int v) { three(j).SetAllowOpen(v); })
        << JumperRead([cthree](const TJumperBase& j) { return int(cthree(j).AllowOpen()); }) << 0;
}

void TestJumpers::setters() {
    QFETCH(MakeCounting, make);
    QFETCH(JumperWrite, write);
    QFETCH(JumperRead, read);
    QFETCH(int, other);
    int* invalidations = nullptr;
    // The jumper must stay alive for the whole test, as invalidations points into it.
    const std::unique_ptr<TJumperBase> j = make(invalidations);
    int clicks = 0;
    j->OnClick = [&](Component*) { ++clicks; };
    *invalidations = 0;

    const int original = read(*j);
    // Guards the table: if a default ever became equal to the row's other value, the later checks
    // for a change would prove nothing.
    QVERIFY(original != other);
    write(*j, original);
    QCOMPARE(read(*j), original);
    QCOMPARE(*invalidations, 0);
    QVERIFY(!j->SwapPending());

    write(*j, other);
    QCOMPARE(read(*j), other);
    // At least one request is enough, so a setter may ask more than once for the same change.
    QVERIFY(*invalidations >= 1);

    // The second write of the same value is compared with the count after the first, which shows
    // that the unchanged check uses the current value and not just the default.
    const int afterChange = *invalidations;
    write(*j, other);
    QCOMPARE(*invalidations, afterChange);
    QCOMPARE(clicks, 0);
}

void TestJumpers::unchangedValueCausesNoPaint() {
    Bench bench;
    auto* j = bench.add<PaintCounting<TTwoJumper>>();
    bench.panel->show(); // a top-level panel: show the widget itself
    QVERIFY(QTest::qWaitForWindowExposed(bench.panel.get()));
    QTRY_VERIFY(j->paints > 0);
    // Handles paints still queued from showing the window, so that they fall before the baseline
    // count and not after it.
    QCoreApplication::processEvents();
    const int settled = j->paints;

    j->SetClosed(false);
    j->SetBaseColor(clGray);
    j->SetOrientation(otUp);
    // The writes above repeat the defaults. Several rounds of event handling give an unwanted
    // repaint the chance to arrive before the count is compared.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    QCOMPARE(j->paints, settled);

    // The counter-check: a real change must still raise the count, otherwise the equality above
    // could hold simply because no paints were arriving.
    j->SetClosed(true);
    QTRY_VERIFY(j->paints > settled);
    QCOMPARE(bench.at(j, 1, 1), col(clMaroon));
}

void TestJumpers::repaintShowsEveryChange_data() {
    QTest::addColumn<PlaceJumper>("place");
    QTest::addColumn<ChangeJumper>("change");
    const auto two = [](TJumperBase& j) -> TTwoJumper& { return static_cast<TTwoJumper&>(j); };
    const auto three = [](TJumperBase& j) -> TThreeJumper& { return static_cast<TThreeJumper&>(j); };
    // The three-pin jumper starts with its cap on the left, so that base, cap and pins are all in
    // view when one of their colours changes.
    for (const auto& [k, place] : {std::pair{QByteArray("two-pin "), twoPin(false)},
                                   std::pair{QByteArray("three-pin "), threePin(TJumperState::jsLeft)}}) {
        QTest::newRow(k + "base colour")
            << place << ChangeJumper([](TJumperBase& j) { j.SetBaseColor(clBlue); });
        QTest::newRow(k + "cap colour")
            << place << ChangeJumper([](TJumperBase& j) { j.SetJumperColor(rgbColor(0, 200, 0)); });
        QTest::newRow(k + "pin colour")
            << place << ChangeJumper([](TJumperBase& j) { j.SetPinColor(clRed); });
        QTest::newRow(k + "no border")
            << place << ChangeJumper([](TJumperBase& j) { j.SetBorderStyle(TBorderStyle::bsNone); });
        QTest::newRow(k + "turned over")
            << place << ChangeJumper([](TJumperBase& j) { j.SetOrientation(otDown); });
        // A size change, from 34 to 43 or from 43 to 52, so a picture kept from the first paint no
        // longer fits.
        QTest::newRow(k + "wider") << place
                                   << ChangeJumper([](TJumperBase& j) { j.SetWidth(j.Width() + 9); });
    }
    QTest::newRow("two-pin cap put on")
        << twoPin(false) << ChangeJumper([two](TJumperBase& j) { two(j).SetClosed(true); });
    // Starts closed, so the click removes the cap. The closed cap reached the very edge, and the
    // margin and corners it covered have to show the panel again.
    QTest::newRow("two-pin clicked") << twoPin(true) << ChangeJumper([](TJumperBase& j) { j.Click(); });
    QTest::newRow("three-pin cap moved")
        << threePin(TJumperState::jsLeft)
        << ChangeJumper([three](TJumperBase& j) { three(j).SetJumperState(TJumperState::jsRight); });
}

void TestJumpers::repaintShowsEveryChange() {
    // A jumper painted, changed and painted again shows what one changed before its first paint
    // shows: nothing of the earlier paint is left.
    QFETCH(PlaceJumper, place);
    QFETCH(ChangeJumper, change);
    // Builds a new bench for each call, so the two pictures share nothing; they differ just in
    // whether a paint came between placing the jumper and changing it.
    const auto painted = [&](bool paintBeforeChange) {
        Bench bench;
        TJumperBase* j = place(bench);
        if (paintBeforeChange)
            bench.paint();
        change(*j);
        bench.paint();
        // The bench and its panel are destroyed when this function returns, so the picture is
        // copied out first.
        return bench.panel->surface().copy();
    };
    const QImage again = painted(true);
    const QImage once = painted(false);
    // Compared first so that a difference in size is reported as such and not merely as unequal
    // pictures.
    QCOMPARE(again.size(), once.size());
    QVERIFY(again == once);
}

void TestJumpers::repaintWithoutChangeDrawsNoBody() {
    Bench bench;
    auto* two = bench.add<BodyCounting<TTwoJumper>>({10, 10});
    auto* three = bench.add<BodyCounting<TThreeJumper>>({10, 40});
    bench.paint();
    const QImage first = bench.panel->surface().copy();
    bench.paint();
    // Two paints but one body each: the second paint must reuse the drawing kept from the first,
    // and the next check shows that the result is still identical.
    QCOMPARE(two->bodies, 1);
    QCOMPARE(three->bodies, 1);
    QVERIFY(bench.panel->surface() == first);
    two->SetClosed(true);
    bench.paint();
    // Only the changed jumper draws its body again. Its neighbour keeps its count at 1 although
    // the same panel paint covers both.
    QCOMPARE(two->bodies, 2);
    QCOMPARE(three->bodies, 1);
}

// Supplies main(), which creates the application object and runs the slots. The generated moc
// source has to be included because the Q_OBJECT class is defined in a .cpp file; the slots
// defined below it are still part of this same translation unit.
QTEST_MAIN(TestJumpers)
#include "tst_jumpers.moc"

void TestJumpers::scaledDrawing_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<TOrientationType>("orientation");
    QTest::addColumn<bool>("closed");
    // Six scales, two directions and two states make 24 rows, tagged like "1.25 upright closed".
    // Left stands for both sideways orientations here.
    for (const double scale : {1.25, 1.5, 1.75, 2.0, 2.5, 3.0})
        for (const TOrientationType o : {otUp, otLeft})
            for (const bool closed : {false, true})
                QTest::addRow("%g %s %s", scale, o == otUp ? "upright" : "sideways",
                              closed ? "closed" : "open")
                    << scale << o << closed;
}

// A radio panel on a scaled screen: a column of two-pin jumpers overlapping by two layout pixels,
// as the popups lay them out (the lower painted later), drawn in device pixels. Along the middle
// line across the column every jumper shows the runs it shows at a scale of 1 (margin, outline,
// body, and the next one's margin and outline over the bottom of the one before), each outline
// the scale rounded wide; along the row each outline is as wide on both sides; the pins are as
// wide as high. Expected widths come from the rule, not from the drawing code.
void TestJumpers::scaledDrawing() {
    QFETCH(double, scale);
    QFETCH(TOrientationType, orientation);
    QFETCH(bool, closed);
    const bool upright = orientation == otUp;
    // The expected outline width in device pixels. Scales of 1.25, 1.5 and 2.5 give 1, 2 and 3, as
    // qRound takes these positive halves upwards.
    const int n = qRound(scale);
    PanelBench<TRadioPanel> bench(std::make_unique<TRadioPanel>(nullptr), QRect(0, 0, 160, 160));
    bench.panel->SetColor(clBtnFace);
    std::vector<TTwoJumper*> column;
    for (int i = 0; i < 3; ++i) {
        // Odd positions too, whose device edges fall between pixels at fractional scales.
        const QPoint at = upright ? QPoint(31, 15 + 16 * i) : QPoint(15 + 16 * i, 31);
        // The jumper is 18 layout pixels deep but the next one starts after 16, which gives the
        // overlap of two. Sideways jumpers get their turned size here, before any paint, so it is
        // kept as given.
        auto* j = bench.add<TTwoJumper>(at, {}, upright ? QSize(34, 18) : QSize(18, 34));
        j->SetOrientation(orientation);
        j->SetClosed(closed);
        column.push_back(j);
    }
    // The picture is sized in device pixels, 200 x 200 at a scale of 1.25, while its device pixel
    // ratio lets the panel go on drawing in layout units. The check after render() confirms that
    // the panel saw that scale.
    QImage shot(qRound(160 * scale), qRound(160 * scale), QImage::Format_ARGB32_Premultiplied);
    shot.fill(Qt::transparent);
    shot.setDevicePixelRatio(scale);
    bench.panel->render(&shot);
    QCOMPARE(bench.panel->lastPaintScale(), scale);
    shot.setDevicePixelRatio(1);

    const QRgb black = 0xFF000000u, face = toQColor(clBtnFace).rgb();
    const QRgb body = toQColor(closed ? clMaroon : clGray).rgb(), pin = toQColor(clYellow).rgb();
    // Across the column, through the first jumper's middle along its row (between its pins).
    const QRect first = scaledRect(column.front()->BoundsRect(), scale);
    const QRect last = scaledRect(column.back()->BoundsRect(), scale);
    const QPoint from =
        upright ? QPoint(first.center().x(), first.top()) : QPoint(first.left(), first.center().y());
    const QPoint step = upright ? QPoint(0, 1) : QPoint(1, 0);
    // The number of device pixels from the first edge of the first jumper to the last edge of the
    // last one. Both ends are included, hence the added 1.
    const int across = upright ? last.bottom() - first.top() + 1 : last.right() - first.left() + 1;
    std::vector<Run> line = runs(shot, from, step, across);
    // An open jumper has a margin of the panel's colour before its outline; a closed one none.
    if (!closed) {
        QVERIFY(!line.empty());
        QCOMPARE(line.front().colour, face);
        // The leading margin is checked and dropped here, so that in either state the list begins
        // with a black outline and one loop can build the expectation.
        line.erase(line.begin());
    }
    // Then: outline, body, and for each further jumper (margin,) outline, body; the last outline.
    std::vector<QRgb> colours;
    for (const Run& r : line)
        colours.push_back(r.colour);
    std::vector<QRgb> expected;
    // Closed, this gives black and body three times and a final black, 7 runs. Open, a margin
    // precedes the second and third outlines and follows the last, 10 runs. Just one outline is
    // expected between neighbours, because the overlap hides the bottom outline of the jumper
    // underneath.
    for (int i = 0; i < 3; ++i) {
        if (i > 0 && !closed)
            expected.push_back(face);
        expected.push_back(black);
        expected.push_back(body);
    }
    expected.push_back(black);
    if (!closed)
        expected.push_back(face);
    QCOMPARE(colours, expected);
    // The order of colours was checked above without lengths; here the outlines alone get an exact
    // width, since the depth of the body may vary by rounding at fractional scales.
    for (const Run& r : line)
        if (r.colour == black)
            QCOMPARE(r.length, n);

    for (TTwoJumper* j : column) {
        const QRect d = scaledRect(j->BoundsRect(), scale);
        // Along the row, through the middle across it, beside the pins: the outline at both ends.
        const QPoint start = upright ? QPoint(d.left(), d.center().y()) : QPoint(d.center().x(), d.top());
        const QPoint along = upright ? QPoint(1, 0) : QPoint(0, 1);
        // The middle line lies well clear of the two-pixel overlap, so the jumper painted later
        // does not disturb this row.
        const std::vector<Run> row = runs(shot, start, along, upright ? d.width() : d.height());
        std::vector<int> outline;
        for (const Run& r : row)
            if (r.colour == black)
                outline.push_back(r.length);
        QCOMPARE(outline, (std::vector<int>{n, n}));
        // Each pin as wide as high, and as the scaled diameter give or take the one pixel that
        // centres it.
        int pins = 0;
        for (const Run& r : row) {
            if (r.colour != pin)
                continue;
            ++pins;
            // A pin is 6 layout pixels across at this size. At a scale of 1.25 that is 7.5 device
            // pixels, so lengths from 6 to 9 pass; at 2.0 it is 12, so 11 to 13 pass.
            QVERIFY2(std::abs(r.length - 6 * scale) <= 1.5, qPrintable(QString::number(r.length)));
        }
        QCOMPARE(pins, 2);
        QRect pinBox;
        // Gathers the bounding box of the first pin alone: pixels past the jumper's centre along
        // its row belong to the second pin and are left out. The box cannot be empty, since two
        // pins were counted just before.
        for (int y = d.top(); y <= d.bottom(); ++y)
            for (int x = d.left(); x <= d.right(); ++x)
                if ((shot.pixel(x, y) | 0xFF000000u) == pin &&
                    (upright ? x < d.center().x() : y < d.center().y()))
                    pinBox |= QRect(x, y, 1, 1);
        QCOMPARE(pinBox.width(), pinBox.height());
    }
}
