// The behaviour every window shares: field keys and colours, dialog keys,
// the removed Close command, modal opening and activation, the grid's wheel,
// sorting and user moves.
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QHeaderView>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include "TestYear.h"
#include "base/Globals.h"
#include "app/Main.h"
#include "data/Clock.h"
#include "data/Numbers.h"
#include "data/Funciones.h"
#include "ui/CargarLista.h"
#include "ui/Colors.h"
#include "ui/Fields.h"
#include "ui/Form.h"
#include "ui/Grid.h"
#include "ui/LeaveCheck.h"
#include "ui/Messages.h"

namespace {
// A small record-like window: two single-line boxes, a multi-line box, a
// date box, a numeric box and two buttons.
class SampleForm : public Form
{
public:
    explicit SampleForm(bool withCancel, QWidget *parent = nullptr) : Form(parent)
    {
        auto *v = new QVBoxLayout(this);
        for (QWidget *w : std::initializer_list<QWidget *>{txtA = new QLineEdit(this), txtB = new QLineEdit(this),
                                                           txtObs = new QPlainTextEdit(this),
                                                           mskFec = new QLineEdit(this), txtNota = new QLineEdit(this),
                                                           cmdAceptar = new QPushButton("&Aceptar", this),
                                                           cmdCancelar = new QPushButton("&Cancelar", this)})
            v->addWidget(w);
        SetFieldRole(mskFec, FieldRole::Date);
        SetFieldRole(txtNota, FieldRole::Numeric);
        connect(cmdAceptar, &QPushButton::clicked, this, [this] { ++accepted; closeForm(QDialog::Accepted); });
        connect(cmdCancelar, &QPushButton::clicked, this, [this] { ++cancelled; closeForm(); });
        if (withCancel)
            setCancelButton(cmdCancelar);
    }
    QLineEdit *txtA, *txtB, *mskFec, *txtNota;
    QPlainTextEdit *txtObs;
    QPushButton *cmdAceptar, *cmdCancelar;
    int accepted = 0, cancelled = 0, activations = 0;
    std::function<void()> onActivate;

protected:
    void activate() override
    {
        ++activations;
        if (onActivate)
            onActivate();
    }
};

bool showActive(QWidget *w)
{
    w->show();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}

QColor baseOf(QWidget *w) { return w->palette().color(QPalette::Base); }
} // namespace

class TestUi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        InstallFieldBehaviour();
        gColor = QStringLiteral("12648447"); // RGB(255,255,192)
    }

    // The list of a table's texts in the order of another field, added after
    // what the combo already holds (later windows put their own first line).
    void cargarListaAddsInOrderWithoutClearing()
    {
        TestYear year;
        QVERIFY(year.ok());
        year.exec(QStringLiteral("INSERT INTO tblMaterias (Id, Des) VALUES (1, 'Zoología'), (2, 'Arte'), (3, 'Música')"));
        QCOMPARE(ListaTextos(QStringLiteral("tblMaterias"), QStringLiteral("Id"), QStringLiteral("Des")),
                 (QStringList{"Zoología", "Arte", "Música"}));
        QCOMPARE(ListaTextos(QStringLiteral("tblMaterias"), QStringLiteral("Des"), QStringLiteral("Id")),
                 (QStringList{"2", "3", "1"}));
        QComboBox combo;
        combo.addItem(QStringLiteral("(Todas)"));
        CargarLista(QStringLiteral("tblMaterias"), QStringLiteral("Id"), QStringLiteral("Des"), &combo);
        QStringList items;
        for (int i = 0; i < combo.count(); ++i)
            items << combo.itemText(i);
        QCOMPARE(items, (QStringList{"(Todas)", "Zoología", "Arte", "Música"}));
    }

    void enterMovesFocusAndNeverAcceptsTheDialog()
    {
        SampleForm f(true);
        QVERIFY(showActive(&f));
        f.txtA->setFocus();
        QTRY_VERIFY(f.txtA->hasFocus());
        QTest::keyClick(f.txtA, Qt::Key_Return);
        QVERIFY(f.txtB->hasFocus());
        QTest::keyClick(f.txtB, Qt::Key_Enter);
        QVERIFY(f.txtObs->hasFocus());
        QVERIFY(f.isVisible());
        QCOMPARE(f.accepted, 0);
        QCOMPARE(f.result(), 0);

        // A multi-line box keeps Enter for a new line.
        f.txtObs->setPlainText("uno");
        f.txtObs->moveCursor(QTextCursor::End);
        QTest::keyClick(f.txtObs, Qt::Key_Return);
        QTest::keyClicks(f.txtObs, "dos");
        QCOMPARE(f.txtObs->toPlainText(), QStringLiteral("uno\ndos"));
        QVERIFY(f.txtObs->hasFocus());

        // A box that keeps Enter for a task of its own receives it.
        SetEnterKeepsKey(f.txtA);
        int returns = 0;
        connect(f.txtA, &QLineEdit::returnPressed, &f, [&] { ++returns; });
        f.txtA->setFocus();
        QTest::keyClick(f.txtA, Qt::Key_Return);
        QCOMPARE(returns, 1);
        QVERIFY(f.txtA->hasFocus());

        // Enter on a focused button presses it; no button is a default button.
        QVERIFY(!f.cmdAceptar->autoDefault() && !f.cmdAceptar->isDefault());
        f.cmdAceptar->setFocus();
        QTest::keyClick(f.cmdAceptar, Qt::Key_Return);
        QCOMPARE(f.accepted, 1);
        QVERIFY(!f.isVisible());
    }

    void focusColourSelectionAndDecimalComma()
    {
        SampleForm f(false);
        QVERIFY(showActive(&f));
        f.txtA->setText("García");
        f.txtB->setFocus();
        f.txtA->setFocus();
        QTRY_VERIFY(f.txtA->hasFocus());
        QCOMPARE(baseOf(f.txtA), QColor(255, 255, 192));
        QTRY_COMPARE(f.txtA->selectedText(), QStringLiteral("García"));
        f.txtNota->setFocus();
        QCOMPARE(baseOf(f.txtA), White());
        QCOMPARE(baseOf(f.txtNota), QColor(255, 255, 192));
        QTest::keyClicks(f.txtNota, "6.75");
        QCOMPARE(f.txtNota->text(), QStringLiteral("6,75"));
        // Only numeric boxes turn the point.
        f.txtB->setFocus();
        QTest::keyClicks(f.txtB, "a.b");
        QCOMPARE(f.txtB->text(), QStringLiteral("a.b"));
    }

    void dateMask_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("boxText");
        QTest::addColumn<bool>("isDate");
        QTest::newRow("whole date") << "12052026" << "12/05/2026" << true;
        QTest::newRow("half-typed") << "120" << "12/0_/____" << false;
        QTest::newRow("untouched") << "" << "" << false;
        QTest::newRow("impossible day") << "31022026" << "31/02/2026" << false;
    }
    void dateMask()
    {
        QFETCH(QString, typed);
        QFETCH(QString, boxText);
        QFETCH(bool, isDate);
        SampleForm f(false);
        QVERIFY(showActive(&f));
        QVERIFY(f.mskFec->inputMask().isEmpty()); // no mask without the focus
        f.mskFec->setFocus();
        QTRY_VERIFY(f.mskFec->hasFocus());
        QVERIFY(!f.mskFec->inputMask().isEmpty());
        QCOMPARE(f.mskFec->displayText(), QStringLiteral("__/__/____"));
        QTest::keyClicks(f.mskFec, typed);
        f.txtA->setFocus();
        QVERIFY(f.mskFec->inputMask().isEmpty());
        QCOMPARE(DateBoxText(f.mskFec), boxText);
        QCOMPARE(f.mskFec->text(), boxText);
        QCOMPARE(ParseDate(DateBoxText(f.mskFec)).isValid(), isDate);

        // Back into the box: the mask returns around the same text, and
        // leaving it again changes nothing.
        f.mskFec->setFocus();
        if (!boxText.isEmpty())
            QCOMPARE(f.mskFec->displayText(), boxText);
        QCOMPARE(DateBoxText(f.mskFec), boxText);
        f.txtA->setFocus();
        QCOMPARE(DateBoxText(f.mskFec), boxText);
    }

    void popupOverAFieldKeepsIt()
    {
        // A context menu over a half-typed date: the box keeps its colour,
        // its mask and its text, and is not selected again afterwards.
        SampleForm f(false);
        QVERIFY(showActive(&f));
        f.mskFec->setFocus();
        QTRY_VERIFY(f.mskFec->hasFocus());
        QTest::keyClicks(f.mskFec, "120");
        QTRY_VERIFY(!f.mskFec->hasSelectedText());
        QMenu menu(&f);
        menu.addAction(QStringLiteral("Pegar"));
        menu.popup(f.mskFec->mapToGlobal(QPoint(5, 5)));
        QTRY_VERIFY(menu.isVisible());
        QVERIFY(!f.mskFec->inputMask().isEmpty());
        QCOMPARE(f.mskFec->displayText(), QStringLiteral("12/0_/____"));
        QCOMPARE(baseOf(f.mskFec), QColor(255, 255, 192));
        menu.close();
        QTRY_VERIFY(f.mskFec->hasFocus());
        QTest::keyClicks(f.mskFec, "52026");
        QCOMPARE(f.mskFec->displayText(), QStringLiteral("12/05/2026"));
        // Leaving it for another field still leaves it as usual.
        f.txtA->setFocus();
        QCOMPARE(baseOf(f.mskFec), White());
        QVERIFY(f.mskFec->inputMask().isEmpty());
        QCOMPARE(DateBoxText(f.mskFec), QStringLiteral("12/05/2026"));
    }

    void qtDialogsKeepTheirOwnEnter()
    {
        // The file chooser: a typed name and Enter choose the file.
        QTemporaryDir dir;
        QFileDialog d(nullptr, "Guardar", dir.path());
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setAcceptMode(QFileDialog::AcceptSave);
        QVERIFY(showActive(&d));
        auto *name = d.findChild<QLineEdit *>("fileNameEdit");
        QVERIFY(name);
        name->setFocus();
        QTest::keyClicks(name, "listado.pdf");
        QTest::keyClick(name, Qt::Key_Return);
        QTRY_COMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(QFileInfo(d.selectedFiles().value(0)).fileName(), QStringLiteral("listado.pdf"));
        QVERIFY(baseOf(name) != QColor(255, 255, 192));
    }

    void escapeKey()
    {
        // With a cancel button, Esc presses it.
        SampleForm with(true);
        QVERIFY(showActive(&with));
        with.txtA->setFocus();
        QTest::keyClick(with.txtA, Qt::Key_Escape);
        QCOMPARE(with.cancelled, 1);
        QVERIFY(!with.isVisible());

        // Without one, Esc does nothing, while the title-bar close works.
        SampleForm without(false);
        QVERIFY(showActive(&without));
        without.txtA->setFocus();
        QTest::keyClick(without.txtA, Qt::Key_Escape);
        QTest::keyClick(&without, Qt::Key_Escape);
        QVERIFY(without.isVisible());
        QCOMPARE(without.cancelled, 0);
        QVERIFY(without.close());
        QVERIFY(!without.isVisible());

        // A window that gives Esc a task of its own.
        SampleForm own(true);
        int escapes = 0;
        own.setEscapeAction([&] { ++escapes; });
        QVERIFY(showActive(&own));
        QTest::keyClick(&own, Qt::Key_Escape);
        QCOMPARE(escapes, 1);
        QCOMPARE(own.cancelled, 0);
        QVERIFY(own.isVisible());
    }

    void closeCommandRemoved()
    {
        SampleForm f(false);
        f.QuitaBotonCerrar();
        QVERIFY(!(f.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(showActive(&f));
        QVERIFY(!f.close());
        QTest::keyClick(&f, Qt::Key_Escape);
        QVERIFY(f.isVisible());
        // Its own button still ends it.
        f.cmdCancelar->click();
        QVERIFY(!f.isVisible());

        // The same, shown modally: close() is refused, the button ends exec().
        SampleForm modal(false);
        modal.QuitaBotonCerrar();
        bool refused = false;
        QTimer::singleShot(0, &modal, [&] {
            refused = !modal.close() && modal.isVisible();
            modal.cmdAceptar->click();
        });
        QCOMPARE(OpenModal(nullptr, &modal), int(QDialog::Accepted));
        QVERIFY(refused);
    }

    void modalOpeningAndActivation()
    {
        SampleForm opener(false);
        QCOMPARE(opener.activations, 0);
        QVERIFY(showActive(&opener));
        QCOMPARE(opener.activations, 1); // first show
        opener.hide();
        opener.show();
        QCOMPARE(opener.activations, 1); // showing again is not an activation

        // The child is modal; the opener shows the hourglass meanwhile, and
        // its activation runs when the child closes.
        SampleForm child(true, &opener);
        QWidget *seen = nullptr;
        Qt::CursorShape cursor = Qt::ArrowCursor;
        int activationsDuring = -1;
        QTimer::singleShot(0, &child, [&] {
            seen = QApplication::activeModalWidget();
            cursor = opener.cursor().shape();
            activationsDuring = opener.activations;
            // A message box closing is not an activation of the window.
            SetMessageHandler([](const MessageRecord &) { return QMessageBox::Ok; });
            ShowNotice(&child, "x");
            SetMessageHandler(nullptr);
            child.cmdCancelar->click();
        });
        opener.tag = QStringLiteral("A");
        OpenModal(&opener, &child);
        QCOMPARE(seen, &child);
        QCOMPARE(cursor, Qt::WaitCursor);
        QCOMPARE(opener.cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(activationsDuring, 1);
        QCOMPARE(opener.activations, 2);
        // The edit protocol: the tag set before an edit is consumed once.
        QVERIFY(opener.consumeEditTag());
        QVERIFY(opener.tag.isEmpty());
        QVERIFY(!opener.consumeEditTag());
    }

    void windowThatEndsItselfWhileLoading()
    {
        // A window that closes during its first activation (say, a report
        // that cannot be prepared) must not leave exec() waiting forever.
        SampleForm f(false);
        f.onActivate = [&] { f.closeForm(); };
        QTimer watchdog;
        watchdog.setSingleShot(true);
        bool timedOut = false;
        connect(&watchdog, &QTimer::timeout, &f, [&] { timedOut = true; f.QDialog::done(5); });
        watchdog.start(3000);
        QCOMPARE(OpenModal(nullptr, &f), int(QDialog::Rejected));
        QVERIFY(!timedOut);
        QVERIFY(!f.isVisible());
        QCOMPARE(f.activations, 1);
    }

    void mouseWheel_data()
    {
        QTest::addColumn<bool>("hooked");
        QTest::addColumn<QList<int>>("deltas");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("overBar"); // turned over the vertical scroll bar
        QTest::newRow("no wheel by default") << false << QList<int>{-120, -120} << 0 << false;
        QTest::newRow("no wheel over the scroll bar") << false << QList<int>{-120, -120} << 0 << true;
        QTest::newRow("one notch down") << true << QList<int>{-120} << 1 << false;
        QTest::newRow("one notch over the scroll bar") << true << QList<int>{-120} << 1 << true;
        QTest::newRow("a big turn is one line") << true << QList<int>{-360} << 1 << false;
        QTest::newRow("fine wheel: one line per event") << true << QList<int>{-15, -15, -15} << 3 << false;
        QTest::newRow("up at the top") << true << QList<int>{120} << 0 << false;
        QTest::newRow("down then up") << true << QList<int>{-120, -120, 120} << 1 << false;
        QTest::newRow("sideways only") << true << QList<int>{0} << 0 << false;
    }
    void mouseWheel()
    {
        QFETCH(bool, hooked);
        QFETCH(QList<int>, deltas);
        QFETCH(int, expected);
        QFETCH(bool, overBar);
        Grid g;
        g.setColumns(3);
        g.setDataRows(100);
        g.resize(300, 200);
        if (hooked) {
            g.InitMouseWheel();
            g.InitMouseWheel(); // hooking again adds nothing
        }
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QWidget *target = overBar ? static_cast<QWidget *>(g.verticalScrollBar()) : g.viewport();
        for (int d : deltas) {
            const QPointF at(5, 50);
            QWheelEvent e(at, target->mapToGlobal(at), QPoint(), QPoint(0, d), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
            QApplication::sendEvent(target, &e);
        }
        QCOMPARE(g.verticalScrollBar()->value(), expected);
        QCOMPARE(g.rowAt(0), expected); // the first visible row
    }

    void sortingAColumnTwice()
    {
        Grid g;
        g.setColumns(3);
        const QStringList names = {"Zapata", "álvarez", "Bueno", "Ñúñez"};
        const QStringList marks = {"9", "10,5", "6,75", ""};
        g.setDataRows(names.size());
        for (int r = 0; r < names.size(); ++r) {
            g.setText(r, 0, QString::number(r + 1));
            g.setText(r, 1, names[r]);
            g.setText(r, 2, marks[r]);
        }
        g.setCellBackground(0, 0, QColor(255, 145, 145)); // Zapata's row number is coloured
        auto column = [&](int c) {
            QStringList out;
            for (int r = 0; r < g.rowCount(); ++r)
                out << g.text(r, c);
            return out;
        };
        gColOrden = -1;
        gTipoOrden = 0;
        OrdenarGrid(&g, 1);
        QCOMPARE(column(1), QStringList({"álvarez", "Bueno", "Ñúñez", "Zapata"}));
        QCOMPARE(gTipoOrden, 1);
        OrdenarGrid(&g, 1);
        QCOMPARE(column(1), QStringList({"Zapata", "Ñúñez", "Bueno", "álvarez"}));
        QCOMPARE(gTipoOrden, 2);
        // Whole rows moved, colour included.
        QCOMPARE(column(2), QStringList({"9", "", "6,75", "10,5"}));
        QCOMPARE(g.text(0, 0), QStringLiteral("1"));
        QCOMPARE(g.item(0, 0)->background().color(), QColor(255, 145, 145));
        OrdenarGrid(&g, 1);
        QCOMPARE(gTipoOrden, 1);
        QCOMPARE(column(1).first(), QStringLiteral("álvarez"));

        // Another column starts ascending again; numbers sort as numbers.
        OrdenarGrid(&g, 2);
        QCOMPARE(gTipoOrden, 1);
        QCOMPARE(gColOrden, qint16(2));
        QCOMPARE(column(2), QStringList({"", "6,75", "9", "10,5"}));
        OrdenarGrid(&g, 2);
        QCOMPARE(column(2), QStringList({"10,5", "9", "6,75", ""}));
    }

    void reactionOnlyToTheUsersMoves()
    {
        Grid g;
        g.setColumns(3);
        g.setDataRows(5);
        for (int r = 0; r < 5; ++r)
            g.setText(r, 1, QString::number(r));
        QList<int> moves;
        connect(&g, &Grid::userMoved, &g, [&](int row, int) { moves << row; });
        QVERIFY(showActive(&g));

        // The code's own moves: filling, selecting, reselecting.
        g.setCurrentCell(2, 1);
        g.setCurrentCellQuietly(3, 1);
        g.selectRowQuietly(1);
        g.setDataRows(4);
        g.setDataRows(6);
        QVERIFY(moves.isEmpty());

        // The user's: a click and a key.
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.model()->index(4, 1)).center());
        QCOMPARE(moves, QList<int>({4}));
        QTest::keyClick(&g, Qt::Key_Up);
        QCOMPARE(moves, QList<int>({4, 3}));

        // A reaction that moves the grid itself does not call itself again,
        // and Enter (open the row) is no move.
        moves.clear();
        disconnect(&g, &Grid::userMoved, nullptr, nullptr);
        connect(&g, &Grid::userMoved, &g, [&](int row, int) {
            moves << row;
            g.setCurrentCell(0, 1);
        });
        connect(&g, &QAbstractItemView::activated, &g, [&] { g.setCurrentCell(5, 1); });
        QTest::keyClick(&g, Qt::Key_Down);
        QCOMPARE(moves, QList<int>({4}));
        QTest::keyClick(&g, Qt::Key_Return);
        QCOMPARE(moves, QList<int>({4}));
    }

    // Keys move one cell at a time, merged cells or not: the row stays the
    // one the user was on, not the first row of a merged run. Typed letters
    // never move the current cell.
    void keysInAGridWithMergedCells_data()
    {
        QTest::addColumn<QPoint>("from"); // (column, row)
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QPoint>("to");
        QTest::newRow("left into a merged cell, over a hidden one")
            << QPoint(5, 2) << int(Qt::Key_Left) << 0 << QPoint(3, 2);
        QTest::newRow("right into a merged cell") << QPoint(2, 2) << int(Qt::Key_Right) << 0 << QPoint(3, 2);
        QTest::newRow("left out of a merged cell") << QPoint(3, 3) << int(Qt::Key_Left) << 0 << QPoint(2, 3);
        QTest::newRow("down inside a merged cell") << QPoint(3, 1) << int(Qt::Key_Down) << 0 << QPoint(3, 2);
        QTest::newRow("up inside a merged cell") << QPoint(3, 3) << int(Qt::Key_Up) << 0 << QPoint(3, 2);
        QTest::newRow("up at the top stays") << QPoint(2, 0) << int(Qt::Key_Up) << 0 << QPoint(2, 0);
        QTest::newRow("end into a merged cell") << QPoint(1, 3) << int(Qt::Key_End) << 0 << QPoint(5, 3);
        QTest::newRow("ctrl+end: last row") << QPoint(1, 1) << int(Qt::Key_End) << int(Qt::ControlModifier)
                                            << QPoint(5, 4);
        QTest::newRow("a typed letter does not search") << QPoint(2, 0) << int(Qt::Key_T) << 0 << QPoint(2, 0);
    }
    void keysInAGridWithMergedCells()
    {
        QFETCH(QPoint, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QPoint, to);
        // Column 1 merges rows 0-1, column 3 rows 1-3, column 5 rows 2-4;
        // column 4 is hidden. Column 2 holds names, two starting with "T".
        Grid g;
        g.setColumns(6);
        g.setColumnWidthTwips(4, 0);
        g.setDataRows(5);
        const QStringList names = {"Ana", "Bea", "Toni", "Tomás", "Xoán"};
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 6; ++c)
                g.setText(r, c, c == 2 ? names.at(r) : QStringLiteral("%1.%2").arg(r).arg(c));
        g.setSpan(0, 1, 2, 1);
        g.setSpan(1, 3, 3, 1);
        g.setSpan(2, 5, 3, 1);
        QVERIFY(showActive(&g));
        g.setCurrentCell(from.y(), from.x());
        QTest::keyClick(&g, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(QPoint(g.currentColumn(), g.currentRow()), to);
    }

    // The fixed columns (the row number, and a hidden key before it) never
    // become current by the user's keys or mouse: the keys stop at the first
    // open column after them, and a click on a row number takes that row at
    // that column. Columns in the table count from that first open column.
    void fixedColumnsNeverCurrent_data()
    {
        QTest::addColumn<bool>("hiddenKey"); // column 0 a hidden key, column 1 the row number
        QTest::addColumn<QString>("action"); // keys, or the mouse on the row number of `to`'s row
        QTest::addColumn<QPoint>("from");    // (column, row)
        QTest::addColumn<int>("hideFrom");   // this column and those after it hidden; -1 none
        QTest::addColumn<QPoint>("to");
        for (const bool key : {false, true}) {
            const char *grid = key ? "hidden key" : "row number";
            QTest::addRow("%s: left from the first open column", grid) << key << "Left" << QPoint(0, 1) << -1 << QPoint(0, 1);
            QTest::addRow("%s: home", grid) << key << "Home" << QPoint(2, 1) << -1 << QPoint(0, 1);
            QTest::addRow("%s: ctrl+home", grid) << key << "Ctrl+Home" << QPoint(2, 2) << -1 << QPoint(0, 0);
            QTest::addRow("%s: end, the later columns hidden", grid) << key << "End" << QPoint(-1, 1) << 1 << QPoint(0, 1);
            QTest::addRow("%s: up keeps the code's column", grid) << key << "Up" << QPoint(-1, 1) << -1 << QPoint(-1, 0);
            QTest::addRow("%s: click", grid) << key << "click" << QPoint(2, 0) << -1 << QPoint(0, 2);
            QTest::addRow("%s: double-click", grid) << key << "double-click" << QPoint(2, 0) << -1 << QPoint(0, 2);
            QTest::addRow("%s: drag onto the row number", grid) << key << "drag" << QPoint(2, 1) << -1 << QPoint(0, 1);
        }
    }
    void fixedColumnsNeverCurrent()
    {
        QFETCH(bool, hiddenKey);
        QFETCH(QString, action);
        QFETCH(QPoint, from);
        QFETCH(int, hideFrom);
        QFETCH(QPoint, to);
        const int open = hiddenKey ? 2 : 1;
        QWidget window;
        auto *box = new QLineEdit(&window);
        auto *g = new Grid(&window);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        layout->addWidget(g);
        g->setColumns(open + 4);
        g->setFixedColumns(open);
        // Every column in sight, whichever is current.
        for (int c = 0; c < g->columnCount(); ++c)
            g->setColumnWidthTwips(c, 600);
        if (hiddenKey)
            g->setColumnWidthTwips(0, 0);
        for (int c = open + hideFrom; hideFrom >= 0 && c < g->columnCount(); ++c)
            g->setColumnWidthTwips(c, 0);
        g->setDataRows(3);
        g->numberRows(open - 1);
        QVERIFY(showActive(&window));
        g->setCurrentCell(from.y(), open + from.x());
        QList<QPoint> moves, doubleClicks;
        connect(g, &Grid::userMoved, g, [&](int row, int column) { moves << QPoint(column, row); });
        connect(g, &QTableWidget::cellDoubleClicked, g, [&](int row, int column) { doubleClicks << QPoint(column, row); });
        auto centre = [g](int row, int column) { return g->visualRect(g->model()->index(row, column)).center(); };
        const QPoint number = centre(to.y(), open - 1);
        QVERIFY(g->viewport()->rect().contains(number));
        box->setFocus();
        if (action == "click") {
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, number);
        } else if (action == "double-click") {
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, number);
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, number);
        } else if (action == "drag") {
            QTest::mousePress(g->viewport(), Qt::LeftButton, {}, centre(from.y(), open + from.x()));
            QMouseEvent move(QEvent::MouseMove, number, g->viewport()->mapToGlobal(number), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(g->viewport(), &move);
            QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, number);
        } else {
            g->setFocus();
            const QKeyCombination keys = QKeySequence(action)[0];
            QTest::keyClick(g, keys.key(), keys.keyboardModifiers());
        }
        const QPoint at(open + to.x(), to.y());
        QCOMPARE(QPoint(g->currentColumn(), g->currentRow()), at);
        QCOMPARE(moves, to == from ? QList<QPoint>() : QList<QPoint>{at});
        QCOMPARE(doubleClicks, action == "double-click" ? QList<QPoint>{at} : QList<QPoint>());
        QVERIFY(g->hasFocus());
    }

    void realMessageBoxes_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<bool>("result");
        QTest::newRow("exit question") << int(MsgKind::Question) << "Atención!!" << int(QMessageBox::Information)
                                       << QStringList{"Sí", "No"} << false;
        QTest::newRow("ok/cancel") << int(MsgKind::OkCancel) << "" << int(QMessageBox::Information)
                                   << QStringList{"Aceptar", "Cancelar"} << false;
        QTest::newRow("error") << int(MsgKind::Error) << "Error de Compactación" << int(QMessageBox::Critical)
                               << QStringList{"Aceptar"} << true;
        QTest::newRow("warning") << int(MsgKind::Warning) << "" << int(QMessageBox::Warning)
                                 << QStringList{"Aceptar"} << true;
        QTest::newRow("plain notice") << int(MsgKind::PlainNotice) << "" << int(QMessageBox::NoIcon)
                                      << QStringList{"Aceptar"} << true;
    }
    void realMessageBoxes()
    {
        // The boxes as the user sees them: icon, title (the program's name
        // unless the message has its own) and Spanish buttons.
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(int, icon);
        QFETCH(QStringList, buttons);
        QFETCH(bool, result);
        SetupSpanish();
        QString seenTitle;
        int seenIcon = -1;
        QStringList seenButtons;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            seenTitle = box->windowTitle();
            seenIcon = box->icon();
            QAbstractButton *last = nullptr;
            for (QAbstractButton *b : box->buttons()) {
                seenButtons << b->text().remove(QLatin1Char('&'));
                last = b;
            }
            seenButtons.sort();
            // The last button: No, Cancel, or the only OK.
            QAbstractButton *press = box->buttons().size() > 1 ? box->button(QMessageBox::No)
                                                                   ? box->button(QMessageBox::No)
                                                                   : box->button(QMessageBox::Cancel)
                                                               : last;
            press->click();
        });
        bool answer = true;
        switch (MsgKind(kind)) {
        case MsgKind::Question: answer = AskYesNo(nullptr, "¿Seguro?", title); break;
        case MsgKind::OkCancel: answer = AskOkCancel(nullptr, "¿Seguro?", title); break;
        case MsgKind::Error: ShowError(nullptr, "mal", title); break;
        case MsgKind::PlainNotice: ShowPlainNotice(nullptr, "hora", title); break;
        default: ShowWarning(nullptr, "cuidado", title); break;
        }
        QCOMPARE(seenTitle, title.isEmpty() ? QApplication::applicationName() : title);
        QCOMPARE(seenIcon, icon);
        buttons.sort();
        QCOMPARE(seenButtons, buttons);
        QCOMPARE(answer, result);
    }

    void databaseErrorsShowTheDatabasesText()
    {
        QList<MessageRecord> shown;
        SetMessageHandler([&](const MessageRecord &m) {
            shown << m;
            return QMessageBox::Ok;
        });
        bool ranOn = false;
        const bool ok = RunDb(nullptr, [&] {
            throw DbError(QStringLiteral("no such table: tblNada"));
            ranOn = true;
        });
        SetMessageHandler(nullptr);
        QVERIFY(!ok);
        QVERIFY(!ranOn);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].icon, QMessageBox::Critical);
        QVERIFY(shown[0].text.contains(QStringLiteral("no such table: tblNada")));
    }

    void zebraAndHiddenKeys()
    {
        gColor = QStringLiteral("12648447");
        Grid g;
        g.setColumns(4);
        g.setColumnWidthTwips(3, 0);
        g.setColumnWidthTwips(1, 1500);
        g.setDataRows(3);
        g.applyZebra();
        QVERIFY(g.isColumnHidden(3));
        QCOMPARE(g.columnWidth(1), 100);
        QCOMPARE(g.columnWidth(0), Twips(500));
        // Design rows 1 and 3 white, design row 2 takes gColor; column 0 keeps its own look.
        QCOMPARE(g.item(0, 1)->background().color(), White());
        QCOMPARE(g.item(1, 1)->background().color(), QColor(255, 255, 192));
        QCOMPARE(g.item(1, 3)->background().color(), QColor(255, 255, 192));
        QCOMPARE(g.item(2, 2)->background().color(), White());
        QVERIFY(!g.item(1, 0) || g.item(1, 0)->background().style() == Qt::NoBrush);
    }
    void fixedColumnsAndZebraFromAColumn()
    {
        gColor = QStringLiteral("12648447");
        Grid g;
        g.setColumns(6);
        g.setFixedColumns(2);
        g.setDataRows(2);
        g.numberRows(1);
        g.applyZebra(2);
        QCOMPARE(g.text(1, 1), QStringLiteral("2"));
        QVERIFY(!g.item(1, 1) || g.item(1, 1)->background().style() == Qt::NoBrush);
        QCOMPARE(g.item(1, 2)->background().color(), QColor(255, 255, 192));
        // The fixed look: the button face, never shown selected.
        QCOMPARE(g.itemDelegateForColumn(1), g.itemDelegateForColumn(0));
        QVERIFY(!g.itemDelegateForColumn(2));
        g.setFixedColumns(1);
        QVERIFY(!g.itemDelegateForColumn(1));
        // None fixed: column 0 is a cell like any other, Home goes there;
        // the look comes back with the fixed column.
        QAbstractItemDelegate *look = g.itemDelegateForColumn(0);
        g.setFixedColumns(0);
        QCOMPARE(g.fixedColumns(), 0);
        QVERIFY(!g.itemDelegateForColumn(0));
        g.setCurrentCell(1, 3);
        QTest::keyClick(&g, Qt::Key_Home);
        QCOMPARE(g.currentColumn(), 0);
        g.setFixedColumns(1);
        QCOMPARE(g.itemDelegateForColumn(0), look);
    }

    void keptMasksAndCaretAtEnd()
    {
        SampleForm f(false);
        auto *hora = new QLineEdit(&f);
        f.layout()->addWidget(hora);
        SetFieldRole(hora, FieldRole::Time);
        SetKeepMask(hora, KeepMask::WhenUntouched);
        SetKeepMask(f.mskFec, KeepMask::Always);
        SetCaretAtEnd(f.txtB);
        QVERIFY(showActive(&f));
        // Always: the mask from the start, kept after leaving with a half date.
        QCOMPARE(f.mskFec->displayText(), QStringLiteral("__/__/____"));
        QCOMPARE(DateBoxText(f.mskFec), QString());
        f.mskFec->setFocus();
        QTest::keyClicks(f.mskFec, "120");
        f.txtA->setFocus();
        QCOMPARE(f.mskFec->displayText(), QStringLiteral("12/0_/____"));
        // When untouched: an empty time box shows its blanks after leaving,
        // a typed one its text alone.
        QVERIFY(hora->inputMask().isEmpty());
        hora->setFocus();
        f.txtA->setFocus();
        QCOMPARE(hora->displayText(), QStringLiteral("__:__"));
        hora->setFocus();
        QTest::keyClicks(hora, "0830");
        f.txtA->setFocus();
        QVERIFY(hora->inputMask().isEmpty());
        QCOMPARE(hora->text(), QStringLiteral("08:30"));
        // Caret at the end, nothing selected, also when entered with Tab.
        f.txtB->setText(QStringLiteral("abc"));
        f.txtA->setFocus();
        QTest::keyClick(f.txtA, Qt::Key_Tab);
        QTRY_VERIFY(f.txtB->hasFocus());
        QTest::qWait(10);
        QVERIFY(!f.txtB->hasSelectedText());
        QCOMPARE(f.txtB->cursorPosition(), 3);
    }

    void leaveCheckDropsTheClickThatMovedTheFocus()
    {
        SampleForm f(false);
        bool ok = false;
        int checks = 0;
        auto *check = new LeaveCheck(f.txtNota, [&] {
            ++checks;
            return ok;
        });
        check->exempt(f.cmdCancelar);
        QVERIFY(showActive(&f));
        f.txtNota->setFocus();
        QTRY_VERIFY(f.txtNota->hasFocus());
        QTest::mouseClick(f.cmdAceptar, Qt::LeftButton);
        QCOMPARE(checks, 1);
        QCOMPARE(f.accepted, 0);
        QCOMPARE(baseOf(f.txtNota), FocusColor());
        check->takeFocusBack();
        QTRY_VERIFY(f.txtNota->hasFocus());
        // Towards an exempt control: no check, the click works.
        QTest::mouseClick(f.cmdCancelar, Qt::LeftButton);
        QCOMPARE(checks, 1);
        QCOMPARE(f.cancelled, 1);
    }

    void todayCanBeSet()
    {
        SetToday(QDate(2024, 3, 13));
        QCOMPARE(Today(), QDate(2024, 3, 13));
        SetToday({});
        QCOMPARE(Today(), QDate::currentDate());
    }
};

QTEST_MAIN(TestUi)
#include "tst_ui.moc"
