// The weekly timetable: the grid built by rank from days, slots and
// sessions; the days and slots editors with their sessions kept in step; the
// session record.
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "TestKit.h"
#include "TestYear.h"
#include "base/Globals.h"
#include "diary/frmHorarioDias.h"
#include "diary/frmHorarioHoras.h"
#include "diary/frmHorarioSesiones.h"
#include "diary/frmHorarios.h"
#include "ui/CellEditor.h"
#include "ui/Choosers.h"
#include "ui/Colors.h"
#include "ui/Fields.h"
#include "ui/Grid.h"
#include "ui/PictureButton.h"

namespace {
// Shows the window, makes it the active one and waits until it is. Every test wraps this in
// QVERIFY, so a window that never becomes active fails the test before any QTest key or click is
// sent to it.
template <class W>
bool showActive(W &w)
{
    w.show();
    QApplication::setActiveWindow(&w);
    return QTest::qWaitForWindowActive(&w);
}

// Three days, two slots; sessions in cells, one shared cell and two
// positions without a cell.
void seedTimetable(TestYear &y)
{
    // Each day's Orden matches its Id (1 to 3), so grid column c holds the day with Orden c, and
    // the two slots fill rows 0 and 1 the same way.
    y.exec("INSERT INTO tblHorarioDias (Id, Des, Orden) VALUES (1,'Luns',1),(2,'Martes',2),(3,'Mércores',3)");
    y.exec("INSERT INTO tblHorarioHoras (Id, Ini, Fin, Orden) VALUES (1,'08:00','08:50',1),(2,'09:00','09:50',2)");
    // Session 1 lands on Martes at 08:00 (row 0, column 2). Session 2 lands on Mércores at 09:00.
    // Session 3 (day 5) and session 4 (day 0) match no column. Sessions 5 and 6 share Luns at
    // 09:00.
    y.exec("INSERT INTO tblHorarioSesiones (Id, OrdenDia, OrdenHora, Des, Color) VALUES "
           "(1,2,1,'Mates',255),(2,3,2,'Lingua',-2147483633),(3,5,1,'Fóra',255),(4,0,1,'Cero',255),"
           "(5,1,2,'Baixo',65280),(6,1,2,'Alto',16711680)");
}

// Returns an invalid QColor when the cell has no item, so a comparison against a real colour fails
// instead of dereferencing null.
QColor background(Grid *g, int row, int column)
{
    const QTableWidgetItem *item = g->item(row, column);
    return item ? item->background().color() : QColor();
}

// Five days (or slots) 1..5 and one session at each position.
void seedFive(TestYear &y, const TimetableAxis &axis)
{
    // The Orden equals the loop index. For slots, i=2 gives the times "04:00" and "04:50", which
    // the deleteAPosition question expects for the second slot.
    for (int i = 1; i <= 5; ++i) {
        if (QString(axis.table) == "tblHorarioDias")
            y.exec("INSERT INTO tblHorarioDias (Id, Des, Orden) VALUES (?, ?, ?)", {i, QString("Día %1").arg(i), i});
        else
            y.exec("INSERT INTO tblHorarioHoras (Id, Ini, Fin, Orden) VALUES (?, ?, ?, ?)",
                   {i, QString("0%1:00").arg(i + 2), QString("0%1:50").arg(i + 2), i});
        // Only the axis's own position field is set, so session i sits at position i on that axis
        // and the other field is left unset.
        y.exec(QString("INSERT INTO tblHorarioSesiones (Id, %1, Des) VALUES (?, ?, ?)").arg(axis.sessionField),
               {i, i, QString("S%1").arg(i)});
    }
}
} // namespace

// Each slot builds its own TestYear and MessageLog and seeds its rows inside the test itself. The
// MessageLog collects the messages and questions a form shows, and its queued answers are replies
// to those questions.
class TestTimetable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before any test. The field behaviour and the global gColor are in place before the
    // first form is built.
    void initTestCase()
    {
        InstallFieldBehaviour();
        gColor = QStringLiteral("12648447");
    }

    void gridByRank()
    {
        TestYear y;
        MessageLog log;
        seedTimetable(y);
        frmHorarios w;
        QVERIFY(showActive(w));
        Grid *g = w.mshDatos;
        // One column for the slot headers plus one per day gives 4; each of the two slots gives a
        // row.
        QCOMPARE(g->columnCount(), 4);
        QCOMPARE(g->rowCount(), 2);
        for (int c = 1; c <= 3; ++c)
            QCOMPARE(g->horizontalHeaderItem(c)->text(), (QStringList{"Luns", "Martes", "Mércores"}).at(c - 1));
        // A slot's header is its start time and end time on two lines, joined by "\n".
        QCOMPARE(ColumnTexts(g, 0), (QStringList{"08:00\n08:50", "09:00\n09:50"}));
        QCOMPARE(ColumnTexts(g, 1), (QStringList{"", "Baixo"})); // shared: the lowest key shows
        // Session 1 has day Orden 2 and slot Orden 1, so it lands in row 0, column 2.
        QCOMPARE(ColumnTexts(g, 2), (QStringList{"Mates", ""}));
        QCOMPARE(ColumnTexts(g, 3), (QStringList{"", "Lingua"}));
        // Colour number 255 shows as pure red, 65280 shows as pure green, and session 2's number
        // shows as the button-face colour.
        QCOMPARE(background(g, 0, 2), QColor(255, 0, 0));
        QCOMPARE(background(g, 1, 1), QColor(0, 255, 0));
        QCOMPARE(background(g, 1, 3), ColorFromNumber(kButtonFaceColour)); // the button face
        // An empty cell has either no item at all or an item with no brush; either way nothing is
        // painted.
        QVERIFY(!g->item(0, 1) || g->item(0, 1)->background().style() == Qt::NoBrush);
        // The current cell starts on the first day, never on the slot header column.
        QCOMPARE(g->currentRow(), 0);
        QCOMPARE(g->currentColumn(), 1);
        // Both lines of a slot header fit.
        QVERIFY(g->rowHeight(0) >= 2 * g->fontMetrics().lineSpacing());
        // Positions without a cell are kept in the table.
        QCOMPARE(Rows("SELECT COUNT(*) FROM tblHorarioSesiones"), QStringList{"6"});
        // Building the grid from valid days and slots raises no message, even with sessions that
        // have no cell.
        QVERIFY(log.messages.isEmpty());
    }

    void sharedCellTakesTextAndColourFromOneSession()
    {
        // The cell shows the session its record opens (the lowest key):
        // its text on its colour, or on the grid's own colour when it has none.
        TestYear y;
        MessageLog log;
        seedTimetable(y);
        // Sessions 7 and 8 share Martes at 09:00 (row 1, column 2), with the lower key 7 having no
        // colour. Sessions 9 and 10 share Luns at 08:00, with the lower key 9 coloured.
        y.exec("INSERT INTO tblHorarioSesiones (Id, OrdenDia, OrdenHora, Des, Color) VALUES "
               "(7,2,2,'SenCor',NULL),(8,2,2,'Vermello',255),"  // lowest without a colour
               "(9,1,1,'Verde',65280),(10,1,1,'Nada',NULL)");  // highest without a colour
        frmHorarios w;
        QVERIFY(showActive(w));
        Grid *g = w.mshDatos;
        QCOMPARE(g->text(1, 2), QStringLiteral("SenCor"));
        // The lowest key has no colour, so the cell takes no brush even though its neighbour 8 has
        // red.
        QCOMPARE(g->item(1, 2)->background().style(), Qt::NoBrush);
        QCOMPARE(g->text(0, 1), QStringLiteral("Verde"));
        QCOMPARE(background(g, 0, 1), QColor(0, 255, 0));
        // Rebuilt after the lowest takes a colour and the other loses its own.
        y.exec("UPDATE tblHorarioSesiones SET Color = CASE Id WHEN 7 THEN 16711680 WHEN 9 THEN NULL ELSE Color END");
        // childClosed re-reads the tables and rebuilds the grid, so the UPDATE above shows without
        // reopening the window.
        w.childClosed();
        QCOMPARE(g->text(1, 2), QStringLiteral("SenCor"));
        // Session 7's new number 16711680 shows as pure blue.
        QCOMPARE(background(g, 1, 2), QColor(0, 0, 255));
        QCOMPARE(g->text(0, 1), QStringLiteral("Verde"));
        // Session 9 has lost its colour, so the cell falls back to no brush rather than borrowing
        // from session 10.
        QCOMPARE(g->item(0, 1)->background().style(), Qt::NoBrush);
    }

    void messagesWithoutDaysOrSlots()
    {
        TestYear y;
        MessageLog log;
        seedTimetable(y);
        frmHorarios w;
        QVERIFY(showActive(w));
        y.exec("DELETE FROM tblHorarioHoras");
        // Each childClosed checks again, so a second call repeats the same message rather than
        // being suppressed.
        w.childClosed(); // back from a child: activation
        w.childClosed();
        QCOMPARE(log.texts(), (QStringList{"Debe de dar de alta alguna hora", "Debe de dar de alta alguna hora"}));
        // The missing-slot message carries no icon, unlike the missing-day message below.
        QCOMPARE(log.messages.at(0).icon, QMessageBox::NoIcon);
        // The grid keeps what it showed.
        QCOMPARE(ColumnTexts(w.mshDatos, 2), (QStringList{"Mates", ""}));
        // Now both tables are empty, yet the single call below adds one message only, the day one.
        // The count of 3 confirms this.
        y.exec("DELETE FROM tblHorarioDias");
        w.childClosed();
        QCOMPARE(log.texts().last(), QStringLiteral("Debe de dar de alta algún día"));
        QCOMPARE(log.messages.last().icon, QMessageBox::Information);
        QCOMPARE(log.messages.size(), 3);
    }

    void openingTheSessionRecord_data()
    {
        // A row gives the cell to start on, the expected estado (0 for an empty cell, 1 for a cell
        // with a session), and the caption the record gets.
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("estado");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("home"); // Home first: the first day, never the slots' column
        QTest::newRow("empty cell") << 0 << 1 << 0 << "Luns a las 08:00\n08:50" << false;
        QTest::newRow("cell with a session") << 1 << 3 << 1 << "Mércores a las 09:00\n09:50" << false;
        // Starting at (1,3), Home moves to (1,1), which holds Baixo. That is why estado is 1 and
        // the caption names Luns.
        QTest::newRow("home, then the first day") << 1 << 3 << 1 << "Luns a las 09:00\n09:50" << true;
    }
    void openingTheSessionRecord()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, estado);
        QFETCH(QString, caption);
        QFETCH(bool, home);
        TestYear y;
        MessageLog log;
        seedTimetable(y);
        frmHorarios w;
        QVERIFY(showActive(w));
        int seenEstado = -1;
        qint64 hora = -1, dia = -1;
        QString seenCaption, title;
        // The script runs when the modal session record opens and copies its position, state and
        // titles before the record is dismissed.
        OnModal<frmHorarioSesiones> script([&](frmHorarioSesiones *f) {
            seenEstado = f->Estado;
            hora = f->OrdenHora;
            dia = f->OrdenDia;
            seenCaption = f->Caption;
            title = f->windowTitle();
        });
        w.mshDatos->setCurrentCell(row, column);
        if (home)
            QTest::keyClick(w.mshDatos, Qt::Key_Home);
        QTest::keyClick(w.mshDatos, Qt::Key_Return);
        QVERIFY(script.ran());
        QCOMPARE(seenEstado, estado);
        // Slot Orden equals row + 1 in the seed, so row 1 must reach the record as OrdenHora 2.
        QCOMPARE(hora, row + 1);
        // Day Orden equals the column, except after Home, which always lands on column 1.
        QCOMPARE(dia, home ? 1 : column);
        QCOMPARE(seenCaption, caption);
        // The window title is the caption with its line break turned into a space, for example
        // "Luns a las 08:00 08:50".
        QCOMPARE(title, QString(caption).replace('\n', ' '));
        // Column 0 never opens anything.
        OnModal<frmHorarioSesiones> none([](frmHorarioSesiones *) {});
        w.mshDatos->setCurrentCell(0, 0);
        QTest::keyClick(w.mshDatos, Qt::Key_Return);
        // Gives a modal that might open a moment to appear before checking that none did.
        QTest::qWait(30);
        QVERIFY(!none.ran());
    }

    void deleteKey()
    {
        TestYear y;
        MessageLog log;
        seedTimetable(y);
        frmHorarios w;
        QVERIFY(showActive(w));
        // An empty cell still asks; Yes deletes nothing.
        w.mshDatos->setCurrentCell(1, 2);
        QTest::keyClick(w.mshDatos, Qt::Key_Delete);
        // The question names the day and the slot header, line break included, even though cell
        // (1,2) is empty.
        QCOMPARE(log.texts(), QStringList{"¿Eliminar la sesión del Martes a las 09:00\n09:50?"});
        QCOMPARE(Rows("SELECT COUNT(*) FROM tblHorarioSesiones"), QStringList{"6"});
        // After the question the grid is rebuilt and the current cell goes back to the first day's
        // first slot.
        QCOMPARE(w.mshDatos->currentRow(), 0);
        QCOMPARE(w.mshDatos->currentColumn(), 1);
        // A shared cell loses both sessions.
        w.mshDatos->setCurrentCell(1, 1);
        // No answer is queued, and both sessions 5 and 6 go, leaving only Ids 1 to 4.
        QTest::keyClick(w.mshDatos, Qt::Key_Delete);
        QCOMPARE(Rows("SELECT Id FROM tblHorarioSesiones ORDER BY Id"), (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(ColumnTexts(w.mshDatos, 1), (QStringList{"", ""}));
        // No leaves everything.
        log.answers << QMessageBox::No;
        w.mshDatos->setCurrentCell(0, 2);
        QTest::keyClick(w.mshDatos, Qt::Key_Delete);
        QCOMPARE(ColumnTexts(w.mshDatos, 2), (QStringList{"Mates", ""}));
        // Home stands on the first day, not on the slots' column.
        log.messages.clear();
        log.answers << QMessageBox::No;
        // From (0,2), Home moves to (0,1), so the question now names Luns at 08:00.
        QTest::keyClick(w.mshDatos, Qt::Key_Home);
        QTest::keyClick(w.mshDatos, Qt::Key_Delete);
        QCOMPARE(log.texts(), QStringList{"¿Eliminar la sesión del Luns a las 08:00\n08:50?"});
    }

    void positionsTyped_data()
    {
        QTest::addColumn<bool>("secondAddition");
        // "-" leaves the position box as the form filled it. An empty stored value means the entry
        // is refused with "Ponga un número".
        QTest::addColumn<QString>("typed"); // "-" types nothing
        QTest::addColumn<QString>("stored");  // empty: refused
        QTest::newRow("0 on the first addition") << false << "-" << "0";
        // The rows expect halves to round to the even neighbour, 2.5 to 2 and 3.5 to 4, and a
        // comma to be read as the decimal separator.
        QTest::newRow("2.5 to the even 2") << false << "2.5" << "2";
        QTest::newRow("3,5 to the even 4") << false << "3,5" << "4";
        QTest::newRow("abc") << false << "abc" << "";
        // 9999999999 does not fit in a 32-bit int, so it is refused rather than truncated.
        QTest::newRow("beyond 32 bits") << false << "9999999999" << "";
        QTest::newRow("empty the second time") << true << "-" << "";
    }
    void positionsTyped()
    {
        QFETCH(bool, secondAddition);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        TestYear y;
        MessageLog log;
        frmHorarioDias w;
        QVERIFY(showActive(w));
        QCOMPARE(w.mshDatos->columnCount(), 0); // an empty table: no columns
        if (secondAddition) {
            // Adds Luns with Orden 1 first, so the table is no longer empty when Martes is added.
            w.cmdNovo->click();
            QTest::keyClicks(w.txtDes, "Luns");
            QTest::keyClick(w.txtDes, Qt::Key_Return);
            QTest::keyClicks(w.txtOrden, "1");
            QTest::keyClick(w.txtOrden, Qt::Key_Return);
            QCOMPARE(Rows("SELECT Des, Orden FROM tblHorarioDias"), QStringList{"Luns|1"});
        }
        w.cmdNovo->click();
        QCOMPARE(w.mshDatos->horizontalHeaderItem(1)->text(), QStringLiteral("Descripción"));
        QCOMPARE(w.mshDatos->horizontalHeaderItem(2)->text(), QStringLiteral("Orden"));
        QVERIFY(w.txtDes->hasFocus());
        QVERIFY(!w.mshDatos->isEnabled());
        // The position box is filled with "0" only when the table was empty. With Luns already
        // stored it starts empty, so Return alone is refused.
        QCOMPARE(w.txtOrden->text(), secondAddition ? QString() : QStringLiteral("0"));
        QTest::keyClicks(w.txtDes, "Martes");
        // On a new row, Return in the description moves on to the position instead of saving.
        QTest::keyClick(w.txtDes, Qt::Key_Return); // new row: on to the position
        QVERIFY(w.txtOrden->hasFocus());
        if (typed != "-")
            QTest::keyClicks(w.txtOrden, typed);
        QTest::keyClick(w.txtOrden, Qt::Key_Return);
        // A refused position keeps the editor open with focus in the box, and nothing is inserted.
        if (stored.isEmpty()) {
            QCOMPARE(log.texts(), QStringList{"Ponga un número"});
            QVERIFY(w.txtOrden->hasFocus());
            QVERIFY(w.txtOrden->isVisible());
            QCOMPARE(Rows("SELECT COUNT(*) FROM tblHorarioDias WHERE Des = 'Martes'"), QStringList{"0"});
            return;
        }
        QVERIFY(log.messages.isEmpty());
        QCOMPARE(Rows("SELECT Orden FROM tblHorarioDias WHERE Des = 'Martes'"), QStringList{stored});
        // Once saved, the editor is hidden and emptied, and the grid is enabled again with the
        // current cell on the new row's description.
        QVERIFY(!w.txtOrden->isVisible());
        QVERIFY(w.mshDatos->isEnabled());
        QCOMPARE(w.txtOrden->text(), QString());
        QCOMPARE(ColumnTexts(w.mshDatos, 1), QStringList{"Martes"});
        QCOMPARE(w.mshDatos->currentRow(), 0);
        QCOMPARE(w.mshDatos->currentColumn(), 1);
    }

    void newRowCancelledAndEscWhileBrowsing()
    {
        TestYear y;
        MessageLog log;
        y.exec("INSERT INTO tblHorarioDias (Id, Des, Orden) VALUES (1,'Luns',1)");
        frmHorarioDias w;
        QVERIFY(showActive(w));
        w.cmdNovo->click();
        // "Nuevo" appends a blank row to the grid before anything is stored. While it is open,
        // only Aceptar and Cancelar are enabled.
        QCOMPARE(w.mshDatos->rowCount(), 2);
        QVERIFY(!w.cmdNovo->isEnabled() && w.cmdAceptar->isEnabled() && w.cmdCancelar->isEnabled());
        // Esc in the box drops the blank row and restores the buttons, and the form stays open.
        QTest::keyClick(w.txtDes, Qt::Key_Escape);
        QCOMPARE(w.mshDatos->rowCount(), 1);
        QVERIFY(w.isVisible());
        QVERIFY(w.cmdNovo->isEnabled() && !w.cmdAceptar->isEnabled() && !w.cmdCancelar->isEnabled());
        QVERIFY(!w.txtDes->isVisible() && !w.txtOrden->isVisible());
        // Esc while browsing does nothing.
        QTest::keyClick(w.mshDatos, Qt::Key_Escape);
        QVERIFY(w.isVisible());
        QCOMPARE(w.mshDatos->rowCount(), 1);
        // A one-cell edit refused keeps its box over the cell; "&Cancelar"
        // then restores the old value.
        w.mshDatos->setCurrentCell(0, 1);
        w.cmdEditar->click();
        QCOMPARE(w.txtDes->text(), QStringLiteral("Luns"));
        w.txtDes->clear();
        QTest::keyClick(w.txtDes, Qt::Key_Return);
        QCOMPARE(log.texts(), QStringList{"Ponga una descripción"});
        QVERIFY(w.txtDes->isVisible());
        // The box sits on the cell being edited: the cell's visual rectangle is mapped from the
        // grid's viewport into form coordinates.
        QCOMPARE(w.txtDes->geometry().topLeft(),
                 w.mshDatos->viewport()->mapTo(&w, w.mshDatos->visualRect(w.mshDatos->model()->index(0, 1)).topLeft()));
        // Cancel puts back "Luns" in the grid, and the table never saw the empty description.
        w.cmdCancelar->click();
        QCOMPARE(ColumnTexts(w.mshDatos, 1), QStringList{"Luns"});
        QCOMPARE(Rows("SELECT Des FROM tblHorarioDias"), QStringList{"Luns"});
    }

    void timesTyped_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("fin");
        // Times are typed as four digits into a masked box. An empty message means the slot is
        // stored.
        QTest::addColumn<QString>("message"); // empty: stored
        QTest::newRow("a slot") << "0800" << "0850" << "";
        // An end before its start is still stored; only each time on its own is checked.
        QTest::newRow("end before start") << "0900" << "0800" << "";
        QTest::newRow("25:00") << "2500" << "0850" << "Ponga una hora de inicio";
        QTest::newRow("12:60") << "1260" << "0850" << "Ponga una hora de inicio";
        // A partly filled mask is refused just like an impossible hour or minute.
        QTest::newRow("half-typed start") << "1" << "0850" << "Ponga una hora de inicio";
        QTest::newRow("half-typed end") << "0800" << "08" << "Ponga una hora de finalización";
    }
    void timesTyped()
    {
        QFETCH(QString, ini);
        QFETCH(QString, fin);
        QFETCH(QString, message);
        TestYear y;
        MessageLog log;
        frmHorarioHoras w;
        QVERIFY(showActive(w));
        w.cmdNovo->click();
        // Return walks the boxes in order: start, end, then position.
        QVERIFY(w.mskIni->hasFocus());
        QTest::keyClicks(w.mskIni, ini);
        QTest::keyClick(w.mskIni, Qt::Key_Return);
        QVERIFY(w.mskFin->hasFocus());
        QTest::keyClicks(w.mskFin, fin);
        QTest::keyClick(w.mskFin, Qt::Key_Return);
        QVERIFY(w.txtOrden->hasFocus());
        QTest::keyClicks(w.txtOrden, "1");
        QTest::keyClick(w.txtOrden, Qt::Key_Return);
        if (!message.isEmpty()) {
            QCOMPARE(log.texts(), QStringList{message});
            QVERIFY(w.editor->isOpen());
            // The focus goes back to whichever time box was refused, and nothing is inserted.
            QVERIFY((message.endsWith("inicio") ? w.mskIni : w.mskFin)->hasFocus());
            QCOMPARE(Rows("SELECT COUNT(*) FROM tblHorarioHoras"), QStringList{"0"});
            return;
        }
        // "0800" becomes "08:00", so the first row expects "08:00|08:50|1" in both the table and
        // the grid's columns 1 to 3.
        const QString expected = ini.left(2) + ":" + ini.mid(2) + "|" + fin.left(2) + ":" + fin.mid(2) + "|1";
        QCOMPARE(Rows("SELECT Ini, Fin, Orden FROM tblHorarioHoras"), QStringList{expected});
        QCOMPARE(w.mshDatos->text(0, 1) + "|" + w.mshDatos->text(0, 2) + "|" + w.mshDatos->text(0, 3), expected);
        // After saving, the start box is cleared and its input mask removed.
        QCOMPARE(w.mskIni->text(), QString());
        QCOMPARE(w.mskIni->inputMask(), QString());
    }

    void untouchedTimeBoxKeepsItsMask()
    {
        TestYear y;
        MessageLog log;
        frmHorarioHoras w;
        QVERIFY(showActive(w));
        w.cmdNovo->click();
        QVERIFY(w.mskIni->hasFocus());
        w.mskFin->setFocus(); // leave the start box untouched
        // An untouched masked box still shows its empty "__:__" template, which Aceptar refuses as
        // a missing start time.
        QCOMPARE(w.mskIni->displayText(), QStringLiteral("__:__"));
        w.cmdAceptar->click();
        QCOMPARE(log.texts(), QStringList{"Ponga una hora de inicio"});
        // Cancel removes the mask and leaves the grid empty with no columns, as before "Nuevo".
        w.cmdCancelar->click();
        QCOMPARE(w.mskIni->displayText(), QString());
        QCOMPARE(w.mskIni->inputMask(), QString());
        QCOMPARE(w.mshDatos->columnCount(), 0); // the grid as it was: empty
    }

    void deleteAPosition_data()
    {
        QTest::addColumn<bool>("days");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("question");
        // Row 2 is the third position, so the question names "Día 3". For slots, row 1 is the slot
        // seedFive gave 04:00 to 04:50.
        QTest::newRow("third of five days") << true << 2 << "¿Eliminar el Día 3?";
        QTest::newRow("second of five slots") << false << 1 << "¿Eliminar la hora de 04:00 a 04:50?";
        QTest::newRow("first day") << true << 0 << "¿Eliminar el Día 1?";
    }
    void deleteAPosition()
    {
        QFETCH(bool, days);
        QFETCH(int, row);
        QFETCH(QString, question);
        TestYear y;
        MessageLog log;
        // The axis names the table and the session field, so one check covers both the days form
        // and the slots form.
        const TimetableAxis axis = days ? kDayAxis : kSlotAxis;
        seedFive(y, axis);
        // Both forms are held through TimetableListForm, so the same members (grid, buttons) are
        // reached for either.
        std::unique_ptr<TimetableListForm> w;
        if (days)
            w.reset(new frmHorarioDias);
        else
            w.reset(new frmHorarioHoras);
        QVERIFY(showActive(*w));
        w->mshDatos->setCurrentCell(row, 1);
        w->cmdBorrar->click();
        QCOMPARE(log.texts(), QStringList{question});
        // k is the deleted position. The sessions at k go, and those above k move down one. For
        // row 2 (k=3): S1|1, S2|2, S4|3, S5|4, with the positions renumbered 1 to 4.
        const int k = row + 1;
        QStringList ordens, sessions;
        for (int i = 1; i <= 5; ++i) {
            if (i != k)
                sessions << QString("S%1|%2").arg(i).arg(i > k ? i - 1 : i);
            if (i < 5)
                ordens << QString::number(i);
        }
        QCOMPARE(Rows(QString("SELECT Orden FROM %1 ORDER BY Orden").arg(axis.table)), ordens);
        QCOMPARE(Rows(QString("SELECT Des, %1 FROM tblHorarioSesiones ORDER BY Id").arg(axis.sessionField)), sessions);
        QCOMPARE(w->mshDatos->rowCount(), 4);
        // The current row steps up one after a deletion but never goes below row 0.
        QCOMPARE(w->mshDatos->currentRow(), qMax(row - 1, 0));
        QCOMPARE(ColumnTexts(w->mshDatos, 0), (QStringList{"1", "2", "3", "4"}));
    }

    void deletingTheLastDayLeavesAnEmptyGrid()
    {
        TestYear y;
        MessageLog log;
        y.exec("INSERT INTO tblHorarioDias (Id, Des, Orden) VALUES (1,'Luns',1)");
        frmHorarioDias w;
        QVERIFY(showActive(w));
        // With no row chosen, Borrar on the only day empties the grid down to no columns and no
        // rows.
        w.cmdBorrar->click();
        QCOMPARE(w.mshDatos->columnCount(), 0);
        QCOMPARE(w.mshDatos->rowCount(), 0);
        // A new row brings back the four columns on a single blank row.
        w.cmdNovo->click();
        QCOMPARE(w.mshDatos->columnCount(), 4);
        QCOMPARE(w.mshDatos->rowCount(), 1);
    }

    void movingADay()
    {
        // Days 1..5, the second to 5: the days read 1,3,4,5,5 and its
        // sessions go with it; nothing else moves.
        TestYear y;
        MessageLog log;
        seedFive(y, kDayAxis);
        frmHorarioDias w;
        QVERIFY(showActive(w));
        // Column 2 is the Orden of the second day, so Editar opens the position box over it
        // holding "2".
        w.mshDatos->setCurrentCell(1, 2);
        w.cmdEditar->click();
        QVERIFY(w.txtOrden->hasFocus());
        QCOMPARE(w.txtOrden->text(), QStringLiteral("2"));
        QCOMPARE(w.txtOrden->geometry().topLeft(),
                 w.mshDatos->viewport()->mapTo(&w, w.mshDatos->visualRect(w.mshDatos->model()->index(1, 2)).topLeft()));
        QTest::keyClicks(w.txtOrden, "5");
        QTest::keyClick(w.txtOrden, Qt::Key_Return);
        // The moved day takes Orden 5 next to day 5 (1,3,4,5,5), and no other day is renumbered.
        QCOMPARE(Rows("SELECT Orden FROM tblHorarioDias ORDER BY Orden, Id"), (QStringList{"1", "3", "4", "5", "5"}));
        // Only S2 follows its day from 2 to 5; the other sessions keep their days.
        QCOMPARE(Rows("SELECT OrdenDia FROM tblHorarioSesiones ORDER BY Id"), (QStringList{"1", "5", "3", "4", "5"}));
        QCOMPARE(w.mshDatos->currentRow(), 1);
        QCOMPARE(w.mshDatos->currentColumn(), 2);
        QVERIFY(w.mshDatos->hasFocus());
        // The grid re-sorts by Orden, so row 1 now shows Día 3. The current cell and focus stay at
        // (1,2).
        QCOMPARE(w.mshDatos->text(1, 1), QStringLiteral("Día 3")); // another day is there now
    }

    void aRefusedStatementLeavesTheTimetableAsItWas_data()
    {
        // Each change is several statements; a trigger refuses the last one
        // (the sessions moved after a deletion or an Orden change, the
        // namesakes recoloured after a session's own row).
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("refused"); // the WHEN of the trigger on session updates
        // A WHEN of "1" refuses every session update. "OLD.Id = 6" refuses only the update of
        // session 6.
        QTest::newRow("deleting a day") << "delete day" << "1";
        QTest::newRow("deleting a slot") << "delete slot" << "1";
        QTest::newRow("changing a day's Orden") << "move day" << "1";
        QTest::newRow("changing a slot's Orden") << "move slot" << "1";
        QTest::newRow("saving a session") << "session" << "OLD.Id = 6";
    }
    void aRefusedStatementLeavesTheTimetableAsItWas()
    {
        QFETCH(QString, change);
        QFETCH(QString, refused);
        TestYear y;
        MessageLog log;
        const bool slotAxis = change.endsWith("slot");
        seedFive(y, slotAxis ? kSlotAxis : kDayAxis);
        // Fills whichever position seedFive left unset with 1, so every session has both a day and
        // a slot.
        y.exec("UPDATE tblHorarioSesiones SET OrdenDia = IFNULL(OrdenDia, 1), OrdenHora = IFNULL(OrdenHora, 1)");
        // Session 6 is "s2", differing from S2 only in case. Saving S2's colour must also recolour
        // session 6, which is the update the "session" row refuses.
        y.exec("INSERT INTO tblHorarioSesiones (Id, OrdenDia, OrdenHora, Des, Color) VALUES (6, 4, 1, 's2', 255)");
        // A temporary trigger that aborts the refused UPDATE with a known text, which the last
        // check looks for in the error shown.
        y.exec("CREATE TEMP TRIGGER tRefused BEFORE UPDATE ON tblHorarioSesiones WHEN " + refused
               + " BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
        // Every column of all three tables, so any partial change shows up as a difference.
        auto snapshot = [] {
            return Rows("SELECT Id, Des, Orden FROM tblHorarioDias ORDER BY Id")
                   + Rows("SELECT Id, Ini, Fin, Orden FROM tblHorarioHoras ORDER BY Id")
                   + Rows("SELECT Id, OrdenDia, OrdenHora, IdGru, IdMat, Des, Color FROM tblHorarioSesiones ORDER BY Id");
        };
        const QStringList before = snapshot();
        if (change == "session") {
            SetColorChooser([](const QColor &) -> std::optional<QColor> { return QColor(0, 0, 255); });
            frmHorarioSesiones f;
            f.Estado = RecordForm::Modificar;
            f.OrdenHora = 1;
            f.OrdenDia = 2;
            QVERIFY(showActive(f));
            QCOMPARE(f.txtDes->text(), QStringLiteral("S2"));
            f.cmdColor->click();
            f.cmdAceptar->click();
            SetColorChooser(nullptr);
            // The save failed, so the record stays open for another try.
            QVERIFY(f.isVisible()); // not saved: the record stays open
        } else {
            std::unique_ptr<TimetableListForm> w;
            if (slotAxis)
                w.reset(new frmHorarioHoras);
            else
                w.reset(new frmHorarioDias);
            QVERIFY(showActive(*w));
            if (change.startsWith("move")) {
                // Orden is column 3 for slots (after start and end) and column 2 for days.
                w->mshDatos->setCurrentCell(1, slotAxis ? 3 : 2);
                w->cmdEditar->click();
                QVERIFY(w->txtOrden->hasFocus());
                QTest::keyClicks(w->txtOrden, "5");
                QTest::keyClick(w->txtOrden, Qt::Key_Return);
                QVERIFY(w->editor->isOpen()); // the edit is still there to retry or cancel
            } else {
                w->mshDatos->setCurrentCell(2, 1);
                w->cmdBorrar->click();
                // The deletion of the day or slot itself is undone too: the grid still has all
                // five rows.
                QCOMPARE(w->mshDatos->rowCount(), 5);
            }
        }
        // The tables match the snapshot exactly, meaning the statements before the refused one
        // were rolled back as well.
        QCOMPARE(snapshot(), before);
        QVERIFY(!log.messages.isEmpty());
        QCOMPARE(log.messages.last().kind, MsgKind::Error);
        QVERIFY2(log.messages.last().text.contains("refused by the test"), qPrintable(log.messages.last().text));
    }

    void newSessionStoresNullsAndTheButtonFace()
    {
        TestYear y;
        MessageLog log;
        frmHorarioSesiones f;
        f.Estado = RecordForm::Nuevo;
        f.OrdenHora = 2;
        f.OrdenDia = 3;
        QVERIFY(showActive(f));
        // A new record opens on the group list, set to "SIN ASIGNAR", and Borrar is off because
        // there is nothing stored to delete.
        QVERIFY(f.cmbGrupo->hasFocus());
        QCOMPARE(f.cmbGrupo->currentText(), QStringLiteral("SIN ASIGNAR"));
        QVERIFY(!f.cmdBorrar->isEnabled());
        f.cmdAceptar->click();
        QCOMPARE(log.texts(), QStringList{"Ponga una descripción a la sesión"});
        QVERIFY(f.txtDes->hasFocus());
        // Three spaces count as a description and are stored as typed.
        QTest::keyClicks(f.txtDes, "   ");
        f.cmdAceptar->click();
        // "SIN ASIGNAR" in both lists stores NULL. The colour stored is the number that gridByRank
        // shows as the button face, and the position comes from OrdenHora and OrdenDia.
        QCOMPARE(Rows("SELECT Id, IdGru, IdMat, Des, Color, OrdenHora, OrdenDia FROM tblHorarioSesiones"),
                 QStringList{"1|NULL|NULL|   |-2147483633|2|3"});
    }

    void editRecoloursByTextAndKeepsItsKeys()
    {
        TestYear y;
        MessageLog log;
        y.exec("INSERT INTO tblNiveles (Id, Des) VALUES (1,'ESO')");
        y.exec("INSERT INTO tblCursos (Id, Des, IdNivel) VALUES (1,'1º',1)");
        // Two groups share the name "A", so the list must select by Id: session 1's group 2, not
        // the first "A".
        y.exec("INSERT INTO tblGrupos (Id, Des, IdCurso, Tit) VALUES (1,'A',1,0),(2,'A',1,0)");
        y.exec("INSERT INTO tblMaterias (Id, Des) VALUES (1,'Matemáticas')");
        // Session 1 is in group 2, a namesake of group 1, and in a subject that is gone.
        y.exec("INSERT INTO tblHorarioSesiones (Id, OrdenDia, OrdenHora, IdGru, IdMat, Des, Color) VALUES "
               "(1,1,1,2,99,'Mates',255),(2,2,1,NULL,NULL,'MATES',255),(3,3,1,NULL,NULL,'Lingua',255)");
        // The chooser stub gives black on the first click and blue on the second.
        QList<QColor> answers{QColor(0, 0, 0), QColor(0, 0, 255)};
        SetColorChooser([&](const QColor &) -> std::optional<QColor> { return answers.takeFirst(); });
        frmHorarioSesiones f;
        f.Estado = RecordForm::Modificar;
        f.OrdenHora = 1;
        f.OrdenDia = 1;
        QVERIFY(showActive(f));
        QCOMPARE(f.cmbGrupo->currentData().toInt(), 2);
        QCOMPARE(f.cmbMateria->currentText(), QStringLiteral("SIN ASIGNAR"));
        QCOMPARE(f.txtDes->text(), QStringLiteral("Mates"));
        // Black leaves the colour number unchanged at 255.
        f.cmdColor->click(); // black: no change
        QCOMPARE(f.colorNumber(), 255);
        f.cmdColor->click();
        QCOMPARE(f.colorNumber(), 16711680);
        f.cmdAceptar->click();
        SetColorChooser(nullptr);
        // "MATES" takes the new colour as well, so names are matched without regard to case.
        // "Lingua" keeps 255, and session 1 keeps group 2.
        QCOMPARE(Rows("SELECT Id, IdGru, IdMat, Color FROM tblHorarioSesiones ORDER BY Id"),
                 (QStringList{"1|2|NULL|16711680", "2|NULL|NULL|16711680", "3|NULL|NULL|255"}));
    }

    // Only the session the record opened is deleted. Session 2 shares its text, and session 3
    // shares its cell, unlike the grid's Delete key, which clears the whole cell.
    void deletingASessionSparesItsNamesakes()
    {
        TestYear y;
        MessageLog log;
        y.exec("INSERT INTO tblHorarioSesiones (Id, OrdenDia, OrdenHora, Des, Color) VALUES "
               "(1,1,1,'Mates',255),(2,2,1,'Mates',255),(3,1,1,'Outra',65280)");
        frmHorarioSesiones f;
        f.Estado = RecordForm::Modificar;
        f.OrdenHora = 1;
        f.OrdenDia = 1;
        QVERIFY(showActive(f));
        f.cmdBorrar->click();
        QCOMPARE(log.texts(), QStringList{"Está seguro de eliminar esta sesión?"});
        QCOMPARE(Rows("SELECT Id, Color FROM tblHorarioSesiones ORDER BY Id"), (QStringList{"2|255", "3|65280"}));
        // After deleting, the record closes.
        QVERIFY(!f.isVisible());
    }
};

// Builds the QApplication and runs each private slot in turn, with each _data slot feeding the
// rows of its test.
QTEST_MAIN(TestTimetable)
#include "tst_timetable.moc"
