// The overlay cell editor: where its boxes land, what the grid does while
// they are open, and how an edit ends.
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include "base/Globals.h"
#include "ui/CellEditor.h"
#include "ui/Colors.h"
#include "ui/Fields.h"
#include "ui/Grid.h"

namespace {
// A plain dialog (Esc would reject it) with a button, a grid of 40 rows
// below it and two boxes the editor lays over cells.
struct Sheet : QDialog
{
    // Lays a button over a grid of 4 columns and 40 data rows, then fills columns 1 to 3 with
    // r*10+c, so row 35, column 2 reads 352; column 0 stays empty.
    Sheet()
    {
        auto *v = new QVBoxLayout(this);
        v->addWidget(cmdOtro = new QPushButton("Otro", this));
        v->addWidget(grid = new Grid(this));
        grid->setColumns(4);
        grid->setHeaders({"", "Uno", "Dos", "Tres"});
        grid->setDataRows(40);
        for (int r = 0; r < 40; ++r)
            for (int c = 1; c < 4; ++c)
                grid->setText(r, c, QString::number(r * 10 + c));
        // Both boxes are children of the dialog, not of the grid;
        // gridDisabledWhileOpenWithItsColours checks that opening leaves that parent unchanged.
        txtA = new QLineEdit(this);
        mskB = new QLineEdit(this);
        // The Time role makes mskB the masked box whose half-typed text
        // severalBoxesAndEnterToTheOwner relies on.
        SetFieldRole(mskB, FieldRole::Time);
        // Hidden from the start, so each test can read a box's visibility as whether the editor
        // holds it open.
        txtA->hide();
        mskB->hide();
        editor = new CellEditor(grid);
        // At this height the grid cannot show all 40 rows, so row 35 starts out of view and
        // opening it must scroll.
        resize(500, 300);
    }
    // Focus checks need the dialog to be the active window; this returns false when activation
    // times out, and every test verifies it.
    bool showActive()
    {
        show();
        QApplication::setActiveWindow(this);
        return QTest::qWaitForWindowActive(this);
    }
    // The cell's rectangle in the window's coordinates, worked out apart
    // from the editor: the grid's place, its frame, the header row, then
    // the cell inside the scrolled sheet.
    QRect cellInWindow(int row, int column) const
    {
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        // visualRect is relative to the viewport, so the offset adds the grid's place in the
        // dialog, its frame on both axes and the header height downward only.
        const QPoint origin = grid->mapTo(this, QPoint(0, 0)) + QPoint(grid->frameWidth(), grid->frameWidth())
                              + QPoint(0, grid->horizontalHeader()->height());
        return cell.translated(origin);
    }
    QPushButton *cmdOtro;
    Grid *grid;
    QLineEdit *txtA, *mskB;
    CellEditor *editor;
};
} // namespace

class TestCellEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Installed once for the whole run, before any Sheet is built.
        InstallFieldBehaviour();
        gColor = QStringLiteral("12648447"); // RGB(255,255,192)
    }

    void boxLiesOverItsCell_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::newRow("first data row") << 0 << 1;
        // Row 35 starts outside the view, so this case also checks that open() scrolls the cell
        // into sight.
        QTest::newRow("row scrolled into view") << 35 << 2;
    }
    void boxLiesOverItsCell()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        Sheet s;
        QVERIFY(s.showActive());
        // Called with three arguments, the box takes the focus; severalBoxesAndEnterToTheOwner
        // passes false to open a box without it.
        s.editor->open(s.txtA, row, column);
        QCOMPARE(s.grid->currentRow(), row);
        QCOMPARE(s.grid->currentColumn(), column);
        QVERIFY(s.grid->viewport()->rect().contains(s.grid->visualRect(s.grid->model()->index(row, column))));
        QCOMPARE(s.txtA->geometry(), s.cellInWindow(row, column));
        if (row == 0) // below the header, not over it
            QVERIFY(s.txtA->y() >= s.grid->y() + s.grid->horizontalHeader()->height());
        QVERIFY(s.txtA->isVisible());
        QVERIFY(!s.txtA->hasFrame());
        QVERIFY(s.txtA->hasFocus());
    }

    void gridDisabledWhileOpenWithItsColours()
    {
        Sheet s;
        QVERIFY(s.showActive());
        s.editor->open(s.txtA, 2, 1);
        QCOMPARE(s.txtA->parentWidget(), static_cast<QWidget *>(&s));
        QVERIFY(!s.grid->isEnabled());
        QVERIFY(s.txtA->isEnabled());
        // The disabled grid keeps its active colours for these roles, so it looks unchanged while
        // the editor has it disabled.
        const QPalette p = s.grid->palette();
        for (auto role : {QPalette::Base, QPalette::Text, QPalette::Highlight})
            QCOMPARE(p.color(QPalette::Disabled, role), p.color(QPalette::Active, role));

        // A click elsewhere leaves the box open; the other controls work.
        QSignalSpy clicked(s.cmdOtro, &QPushButton::clicked);
        QTest::mouseClick(s.cmdOtro, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        QVERIFY(s.txtA->isVisible());
        QVERIFY(!s.grid->isEnabled());

        s.editor->close();
        QVERIFY(!s.txtA->isVisible());
        QVERIFY(s.grid->isEnabled());
        QVERIFY(!s.editor->isOpen());
    }

    void severalBoxesAndEnterToTheOwner()
    {
        Sheet s;
        QVERIFY(s.showActive());
        QSignalSpy entered(s.editor, &CellEditor::enterPressed);
        s.editor->open(s.txtA, 3, 1);
        // Adds a second box while txtA keeps the focus; boxes() then lists both in the order they
        // were opened.
        s.editor->open(s.mskB, 3, 2, false);
        QVERIFY(s.txtA->hasFocus());
        QCOMPARE(s.editor->boxes(), (QList<QLineEdit *>{s.txtA, s.mskB}));
        QCOMPARE(s.mskB->geometry(), s.cellInWindow(3, 2));
        QCOMPARE(s.editor->column(s.mskB), 2);

        // A half-typed masked box still hands Enter to the owner, and the
        // focus stays where it is.
        s.mskB->setFocus();
        // A single digit leaves the time mask unfilled, the half-typed case.
        QTest::keyClicks(s.mskB, "1");
        QTest::keyClick(s.mskB, Qt::Key_Return);
        QCOMPARE(entered.count(), 1);
        // The signal's argument is the box that had Enter.
        QCOMPARE(entered.at(0).at(0).value<QLineEdit *>(), s.mskB);
        QVERIFY(s.mskB->hasFocus());
        QVERIFY(s.editor->isOpen());
    }

    void focusColourUnlessOptedOut_data()
    {
        QTest::addColumn<bool>("noColour");
        QTest::newRow("focus colour") << false;
        QTest::newRow("no focus colour") << true;
    }
    void focusColourUnlessOptedOut()
    {
        QFETCH(bool, noColour);
        Sheet s;
        // Opted out before the window shows, so the open box gets White as its base instead of
        // FocusColor().
        SetNoFocusColour(s.txtA, noColour);
        QVERIFY(s.showActive());
        // Set before opening; open() then selects the whole text.
        s.txtA->setText("7,5");
        s.editor->open(s.txtA, 1, 1);
        QCOMPARE(s.txtA->palette().color(QPalette::Base), noColour ? White() : FocusColor());
        QCOMPARE(s.txtA->selectedText(), QStringLiteral("7,5"));
    }

    void editEndsUnsaved_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Esc") << "esc";
        QTest::newRow("grid emptied") << "rows";
        QTest::newRow("grid rebuilt") << "columns";
        QTest::newRow("window closed") << "close";
    }
    void editEndsUnsaved()
    {
        QFETCH(QString, how);
        Sheet s;
        QVERIFY(s.showActive());
        QSignalSpy cancelled(s.editor, &CellEditor::cancelled);
        QSignalSpy rejected(&s, &QDialog::rejected);
        s.editor->open(s.txtA, 4, 1);
        // Two boxes are open, so each way of ending must hide both.
        s.editor->open(s.mskB, 4, 2, false);
        if (how == "esc")
            QTest::keyClick(s.txtA, Qt::Key_Escape);
        else if (how == "rows")
            s.grid->setDataRows(0);
        else if (how == "columns")
            s.grid->setColumns(4);
        else
            s.close();
        // Polls, so a cancel that arrives later through the event loop still counts.
        QTRY_COMPARE(cancelled.count(), 1);
        QVERIFY(s.txtA->isHidden());
        QVERIFY(s.mskB->isHidden());
        QVERIFY(s.grid->isEnabled());
        if (how == "esc") { // consumed: the dialog does not close on it
            QVERIFY(s.isVisible());
            QCOMPARE(rejected.count(), 0);
        }
        // Ending again raises nothing more.
        s.editor->cancel();
        // Lets any queued events run, so a late second cancel would be counted.
        QTest::qWait(10);
        QCOMPARE(cancelled.count(), 1);
    }

    void windowDestroyedWithABoxOpen()
    {
        // A dialog hides itself in its destructor: its owner is gone by then
        // and must hear nothing.
        int heard = 0;
        {
            auto *s = new Sheet;
            QVERIFY(s->showActive());
            // The context is s itself, whose connections drop only in its QObject base destructor,
            // after QDialog's destructor has hidden the window; a cancel raised then would still
            // reach the lambda.
            connect(s->editor, &CellEditor::cancelled, s, [&heard] { ++heard; });
            s->editor->open(s->txtA, 1, 1);
            delete s;
        }
        // Gives any deferred signal the chance to fire after the delete.
        QTest::qWait(10);
        QCOMPARE(heard, 0);
    }

    void rowsAddedOrRemovedBelowKeepTheEdit()
    {
        Sheet s;
        QVERIFY(s.showActive());
        QSignalSpy cancelled(s.editor, &CellEditor::cancelled);
        s.editor->open(s.txtA, 2, 1);
        // Row 10 lies below the edited row 2, and the new row is appended at the end, so neither
        // shifts the edited cell.
        s.grid->removeRow(10);
        s.grid->insertRow(s.grid->rowCount());
        QCOMPARE(cancelled.count(), 0);
        QVERIFY(s.txtA->isVisible());
    }

    void boxFollowsResizes()
    {
        Sheet s;
        QVERIFY(s.showActive());
        s.editor->open(s.txtA, 1, 2);
        // Widening column 1 moves column 2 to the right, and the box must move with it.
        s.grid->setColumnWidth(1, s.grid->columnWidth(1) + 40);
        QCOMPARE(s.txtA->geometry(), s.cellInWindow(1, 2));
        s.resize(700, 400);
        // Waits for the layout to pass the new dialog size on to the grid.
        QTRY_COMPARE(s.grid->width() > 600, true);
        s.grid->setColumnWidth(2, 300);
        QCOMPARE(s.txtA->geometry(), s.cellInWindow(1, 2));
        QVERIFY(s.txtA->width() > 290); // the cell less its grid line
    }
};

QTEST_MAIN(TestCellEditor)
#include "tst_celleditor.moc"
