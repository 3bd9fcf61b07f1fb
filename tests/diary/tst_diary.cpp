// The class diary: the list (texts, day bands, merged cells, scroll to
// today, filters, progress keys, captions, deletion), the entry record and
// the week made from the timetable.
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

#include "TestKit.h"
#include "base/Globals.h"
#include "data/Clock.h"
#include "diary/frmDiarioClase.h"
#include "diary/frmDiarioClaseFicha.h"
#include "diary/frmDiarioCreaSemana.h"
#include "diary/frmHorarioDias.h"
#include "diary/frmHorarios.h"
#include "ui/Colors.h"
#include "ui/MemoBox.h"
#include "ui/PictureButton.h"

using L = frmDiarioClase;

namespace {
// Today is Wednesday 13/03/2024. Five listed entries: tomorrow, today twice,
// earlier, no date (one without a description); one more of a deleted group.
void Seed(const TestYear &y)
{
    y.exec("INSERT INTO tblNiveles (Id, Des) VALUES (1, 'ESO')");
    y.exec("INSERT INTO tblCursos (Id, Des, IdNivel) VALUES (1, '1º', 1)");
    y.exec("INSERT INTO tblGrupos (Id, Des, IdCurso) VALUES (1, 'A', 1), (2, 'B', 1)");
    y.exec("INSERT INTO tblMaterias (Id, Des) VALUES (1, 'Matemáticas'), (2, 'Lingua'), (3, 'Matem_ticas')");
    y.exec("INSERT INTO tblDiarioClase (Id, Dia, IdGrupo, IdMat, Des, Listo) VALUES "
           "(1, '2024-03-14', 1, 1, 'Ecuacións de grao 2', 1),"
           "(2, '2024-03-13', 1, 2, 'Análise sintáctica', 4),"
           "(3, '2024-03-13', 2, 2, NULL, 0),"
           "(4, '2024-03-11', 2, 1, 'Tema 5 O''Neill', 2),"
           "(5, NULL, 1, 1, 'Sen data', 3),"
           "(6, '2024-03-12', 9, 1, 'Grupo borrado', 0)");
}

qint64 Back(const Grid *g, int row, int column)
{
    return NumberFromColor(g->item(row, column)->background().color());
}

bool Highlighted(const Grid *g, int row, int column)
{
    const QTableWidgetItem *it = g->item(row, column);
    return it->background().color() == QColor(0, 0, 0) && it->foreground().color() == White();
}

// The middle of one row's part of a cell, merged or not.
QPoint At(const Grid *g, int row, int column)
{
    return {g->columnViewportPosition(column) + g->columnWidth(column) / 2,
            g->rowViewportPosition(row) + g->rowHeight(row) / 2};
}
void Click(Grid *g, int row, int column)
{
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, At(g, row, column));
}
void DoubleClick(Grid *g, int row, int column)
{
    Click(g, row, column);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, At(g, row, column));
}

struct Diary : ListOnYear<frmDiarioClase>
{
    Diary() { Seed(year); }
};
} // namespace

class TestDiary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        gColor = QStringLiteral("12648447"); // RGB(255,255,192)
        gColor2 = QStringLiteral("14737632");
        SetToday(QDate(2024, 3, 13));
    }
    void cleanup() { gFila = 0; }

    void listShowsBandsAndMergedDays()
    {
        Diary d;
        QVERIFY(d.open());
        const Grid *g = d.w.mshDatos;
        QCOMPARE(d.w.windowTitle(), QStringLiteral("Diario de Clase"));
        QCOMPARE(d.w.lblInfo->text(), QStringLiteral("Se han encontrado 5 apuntes"));
        QCOMPARE(g->columnCount(), 9);
        QCOMPARE(ColumnTexts(g, 0), QStringList({"1", "2", "3", "4", "5"}));
        QCOMPARE(ColumnTexts(g, L::cFecha), QStringList({"14/03/2024\nJUEVES", "13/03/2024\nMIÉRCOLES",
                                                         "13/03/2024\nMIÉRCOLES", "11/03/2024\nLUNES", "\n"}));
        QCOMPARE(ColumnTexts(g, L::cMateria),
                 QStringList({"Matemáticas", "Lingua", "Lingua", "Matemáticas", "Matemáticas"}));
        QCOMPARE(ColumnTexts(g, L::cGrupo), QStringList({"1º ESO A", "1º ESO A", "1º ESO B", "1º ESO B", "1º ESO A"}));
        QCOMPARE(ColumnTexts(g, L::cDes),
                 QStringList({"Ecuacións de grao 2", "Análise sintáctica", "", "Tema 5 O'Neill", "Sen data"}));
        QCOMPARE(ColumnTexts(g, L::cListo), QStringList({"25%", "100%", "0%", "50%", "75%"}));
        QCOMPARE(ColumnTexts(g, L::cId), QStringList({"1", "2", "3", "4", "5"}));
        for (int c : {L::cId, L::cIdGrupo, L::cIdMat})
            QVERIFY(g->isColumnHidden(c));
        QCOMPARE(g->horizontalHeaderItem(L::cListo)->text(), QStringLiteral("Listo"));

        // Bands: white, today's (gColor less 1500 on the whole number) twice,
        // gColor, white; painted on the day and on columns 4-8 only.
        const QList<qint64> bands = {16777215, 12646947, 12646947, 12648447, 16777215};
        for (int r = 0; r < 5; ++r) {
            for (int c : {L::cFecha, L::cDes, L::cListo, L::cId, L::cIdMat})
                QCOMPARE(Back(g, r, c), bands.at(r));
            for (int c : {L::cMateria, L::cGrupo})
                QCOMPARE(Back(g, r, c), 14737632);
            QCOMPARE(g->item(r, L::cDes)->font().pointSize(), 9);
        }
        // Each of columns 1-3 merges its own runs; a subject run crosses days.
        QCOMPARE(g->rowSpan(1, L::cFecha), 2);
        QCOMPARE(g->rowSpan(0, L::cFecha), 1);
        QCOMPARE(g->rowSpan(1, L::cMateria), 2);
        QCOMPARE(g->rowSpan(3, L::cMateria), 2);
        QCOMPARE(g->rowSpan(0, L::cGrupo), 2);
        QCOMPARE(g->rowSpan(2, L::cGrupo), 2);
        QCOMPARE(g->rowSpan(1, L::cDes), 1);
        QCOMPARE(g->currentRow(), 0);
        QCOMPARE(g->currentColumn(), int(L::cFecha));

        // A click in the lower half of a merged cell makes that row current,
        // so "&Nuevo" takes the subject of the row clicked.
        Click(d.w.mshDatos, 4, L::cMateria);
        QCOMPARE(g->currentRow(), 4);
        Click(d.w.mshDatos, 2, L::cFecha);
        QCOMPARE(g->currentRow(), 2);
        QVERIFY(!Highlighted(g, 2, L::cFecha));

        // Both lines of the day fit the row.
        QVERIFY(g->rowHeight(0) >= 2 * g->fontMetrics().lineSpacing());

        // "&Filtrar" scrolls today's first row to the top.
        d.w.resize(d.w.width(), d.w.mshDatos->y() + 3 * g->rowHeight(0));
        QTest::qWait(10);
        d.w.cmdFiltrar->click();
        QCOMPARE(g->rowAt(0), 1);
    }

    void bandsForDarkAndSystemColours_data()
    {
        QTest::addColumn<QString>("color");
        QTest::addColumn<qint64>("today");
        QTest::newRow("light") << "12648447" << qint64(12646947);
        // Below 1500 the number wraps into 24 bits.
        QTest::newRow("dark") << "1000" << qint64(16776716);
        // A system colour is its RGB number first (button face).
        QTest::newRow("system") << "-2147483633" << NumberFromColor(ColorFromNumber(-2147483633LL)) - 1500;
    }
    void bandsForDarkAndSystemColours()
    {
        QFETCH(QString, color);
        QFETCH(qint64, today);
        gColor = color;
        Diary d;
        const bool open = d.open();
        gColor = QStringLiteral("12648447");
        QVERIFY(open);
        QCOMPARE(Back(d.w.mshDatos, 1, L::cFecha), today < 0 ? today + 16777216 : today);
        QCOMPARE(Back(d.w.mshDatos, 3, L::cFecha), NumberFromColor(ColorFromText(color)));
    }

    void filters_data()
    {
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("materia");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("pendiente");
        QTest::addColumn<bool>("filtrar");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("pending") << "" << "" << "" << true << false << QStringList{"1", "3", "4", "5"};
        QTest::newRow("other case, accents") << "" << "" << "ANÁLISE" << false << true << QStringList{"2"};
        QTest::newRow("subject name only") << "" << "" << "lingua" << false << true << QStringList{"2", "3"};
        QTest::newRow("apostrophe") << "" << "" << "o'neill" << false << true << QStringList{"4"};
        QTest::newRow("percent is a wildcard") << "" << "" << "5%" << false << true << QStringList{"4"};
        QTest::newRow("group") << "1º ESO B" << "" << "" << false << true << QStringList{"3", "4"};
        QTest::newRow("subject, any case") << "" << "matemáticas" << "" << false << true << QStringList{"1", "4", "5"};
        QTest::newRow("group + subject: equal") << "1º ESO A" << "Matem_ticas" << "" << false << true << QStringList{};
        QTest::newRow("group + subject + pending: pattern")
            << "1º ESO A" << "Matem_ticas" << "" << true << false << QStringList{"1", "5"};
        QTest::newRow("combo alone reloads nothing")
            << "1º ESO B" << "" << "" << false << false << QStringList{"1", "2", "3", "4", "5"};
    }
    void filters()
    {
        QFETCH(QString, grupo);
        QFETCH(QString, materia);
        QFETCH(QString, texto);
        QFETCH(bool, pendiente);
        QFETCH(bool, filtrar);
        QFETCH(QStringList, ids);
        Diary d;
        QVERIFY(d.open());
        QCOMPARE(d.w.cmbGrupo->itemText(0), QStringLiteral("TODOS"));
        QCOMPARE(d.w.cmbMateria->itemText(0), QStringLiteral("TODAS"));
        if (!grupo.isEmpty())
            d.w.cmbGrupo->setCurrentText(grupo);
        if (!materia.isEmpty())
            d.w.cmbMateria->setCurrentIndex(d.w.cmbMateria->findText(materia, Qt::MatchFixedString));
        d.w.txtFiltro->setText(texto);
        if (pendiente)
            QTest::mouseClick(d.w.chkPen, Qt::LeftButton); // a click filters at once
        if (filtrar)
            QTest::keyClick(d.w.txtFiltro, Qt::Key_Return);
        QCOMPARE(ColumnTexts(d.w.mshDatos, L::cId), ids);
        QCOMPARE(d.w.lblInfo->text(), QStringLiteral("Se han encontrado %1 apuntes").arg(ids.size()));
        if (ids.isEmpty())
            QCOMPARE(d.w.mshDatos->columnCount(), 0);
    }

    void progressKeys()
    {
        Diary d;
        QVERIFY(d.open());
        Grid *g = d.w.mshDatos;
        QTest::mouseClick(d.w.chkPen, Qt::LeftButton);
        QCOMPARE(ColumnTexts(g, L::cId), QStringList({"1", "3", "4", "5"}));
        Click(g, 2, L::cListo);
        QVERIFY(Highlighted(g, 2, L::cListo));
        QTest::keyClick(g, Qt::Key_Plus);
        QCOMPARE(g->text(2, L::cListo), QStringLiteral("75%"));
        QVERIFY(Highlighted(g, 2, L::cListo));
        // 100 % leaves the pending list; the same position shows the next entry.
        QTest::keyClick(g, Qt::Key_Plus, Qt::KeypadModifier);
        QCOMPARE(Rows("SELECT Listo FROM tblDiarioClase WHERE Id = 4"), QStringList{"4"});
        QCOMPARE(ColumnTexts(g, L::cId), QStringList({"1", "3", "5"}));
        QCOMPARE(g->currentRow(), 2);
        QCOMPARE(g->currentColumn(), int(L::cListo));
        QVERIFY(Highlighted(g, 2, L::cListo));
        QVERIFY(!Highlighted(g, 1, L::cListo));
        // "-" on 0 % stays at 0 %.
        Click(g, 1, L::cListo);
        QVERIFY(!Highlighted(g, 2, L::cListo));
        QCOMPARE(Back(g, 2, L::cListo), 12648447); // its band again
        QTest::keyClick(g, Qt::Key_Minus);
        QCOMPARE(g->text(1, L::cListo), QStringLiteral("0%"));
        QCOMPARE(Rows("SELECT Listo FROM tblDiarioClase WHERE Id = 3"), QStringList{"0"});
        // Out of the progress column the keys do nothing.
        Click(g, 0, L::cDes);
        QTest::keyClick(g, Qt::Key_Plus);
        QCOMPARE(Rows("SELECT Listo FROM tblDiarioClase WHERE Id = 1"), QStringList{"1"});
        // The last pending entry raised: only the header row is left.
        d.w.txtFiltro->setText(QStringLiteral("Sen data"));
        d.w.Filtrar();
        Click(g, 0, L::cListo);
        QTest::keyClick(g, Qt::Key_Plus);
        QCOMPARE(g->rowCount(), 0);
        QCOMPARE(g->columnCount(), 9);
    }

    void editCaptions_data()
    {
        QTest::addColumn<QString>("des");
        QTest::addColumn<QString>("caption");
        QTest::newRow("short") << "Repaso" << "Modificando Repaso ...";
        QTest::newRow("long, as typed") << "Análise sintáctica da oración" << "Modificando Análise sintáct ...";
        QTest::newRow("null") << QString() << "Modificando  ...";
    }
    void editCaptions()
    {
        QFETCH(QString, des);
        QFETCH(QString, caption);
        Diary d;
        d.year.exec("UPDATE tblDiarioClase SET Des = ? WHERE Id = 4", {des.isNull() ? QVariant() : QVariant(des)});
        QVERIFY(d.open());
        Grid *g = d.w.mshDatos;
        QString seen;
        OnModal<frmDiarioClaseFicha> edit([&](frmDiarioClaseFicha *f) {
            seen = f->windowTitle();
            f->txtDes->setText(QStringLiteral("Cambiado"));
            f->cmdAceptar->click();
        });
        // A double-click in the merged columns does nothing; in column 4 it edits.
        DoubleClick(g, 3, L::cMateria);
        QVERIFY(!edit.ran());
        DoubleClick(g, 3, L::cDes);
        QVERIFY(edit.ran());
        QCOMPARE(seen, caption);
        QCOMPARE(g->text(3, L::cDes), QStringLiteral("Cambiado"));
        QCOMPARE(g->currentRow(), 3);
        QCOMPARE(g->currentColumn(), int(L::cDes));
        QVERIFY(Highlighted(g, 3, L::cDes));
    }

    void deleteAsksAndKeepsTheRowAbove()
    {
        Diary d;
        QVERIFY(d.open());
        Grid *g = d.w.mshDatos;
        Click(g, 3, L::cDes);
        d.log.answers = {QMessageBox::No};
        d.w.cmdBorrar->click();
        QCOMPARE(d.log.texts(), QStringList{"Eliminar el apunte del 11/03/2024\nLUNES\nde Matemáticas"});
        QCOMPARE(g->rowCount(), 5);
        d.w.cmdBorrar->click();
        QCOMPARE(ColumnTexts(g, L::cId), QStringList({"1", "2", "3", "5"}));
        QCOMPARE(g->currentRow(), 2);
        // The last entry deleted: nothing left, not even the header.
        d.year.exec("DELETE FROM tblDiarioClase WHERE Id <> 5");
        d.w.Filtrar();
        QCOMPARE(g->rowCount(), 1);
        Click(g, 0, L::cDes);
        d.w.cmdBorrar->click();
        QCOMPARE(g->columnCount(), 0);
        QCOMPARE(d.w.lblInfo->text(), QStringLiteral("Se han encontrado 0 apuntes"));
        // With no entry the buttons and keys do nothing.
        const int asked = d.log.messages.size();
        d.w.cmdBorrar->click();
        d.w.cmdEditar->click();
        QCOMPARE(d.log.messages.size(), asked);
    }

    // Rows 1 and 2 are one day and one subject (a merged run in columns 1
    // and 2); the keys keep the entry the user stands on, and "&Borrar"
    // deletes that one although its question reads like the other's.
    // Typed letters move nothing.
    void keysKeepTheEntryInMergedCells()
    {
        Diary d;
        QVERIFY(d.open());
        Grid *g = d.w.mshDatos;
        auto at = [g] { return QPoint(g->currentColumn(), g->currentRow()); };
        Click(g, 2, L::cDes);
        QVERIFY(Highlighted(g, 2, L::cDes));
        // A typed letter does nothing (the next note starts with "T").
        QTest::keyClicks(g, QStringLiteral("T"));
        QCOMPARE(at(), QPoint(L::cDes, 2));
        QTest::keyClick(g, Qt::Key_Left);
        QCOMPARE(at(), QPoint(L::cGrupo, 2));
        QVERIFY(!Highlighted(g, 2, L::cDes));
        QTest::keyClick(g, Qt::Key_Left);
        QCOMPARE(at(), QPoint(L::cMateria, 2));
        QTest::keyClick(g, Qt::Key_Left);
        QCOMPARE(at(), QPoint(L::cFecha, 2));
        // The date is the first column the user may stand on.
        QTest::keyClick(g, Qt::Key_Left);
        QCOMPARE(at(), QPoint(L::cFecha, 2));
        // Up and Down step one entry inside the merged cells too.
        QTest::keyClick(g, Qt::Key_Up);
        QCOMPARE(at(), QPoint(L::cFecha, 1));
        QTest::keyClick(g, Qt::Key_Down);
        QCOMPARE(at(), QPoint(L::cFecha, 2));
        QTest::keyClick(g, Qt::Key_Down);
        QCOMPARE(at(), QPoint(L::cFecha, 3));
        QTest::keyClick(g, Qt::Key_Up);
        QTest::keyClick(g, Qt::Key_Right);
        QCOMPARE(at(), QPoint(L::cMateria, 2));
        // Back to the note: the mark follows.
        QTest::keyClick(g, Qt::Key_Right);
        QTest::keyClick(g, Qt::Key_Right);
        QCOMPARE(at(), QPoint(L::cDes, 2));
        QVERIFY(Highlighted(g, 2, L::cDes));
        QVERIFY(!Highlighted(g, 1, L::cDes));
        QTest::keyClick(g, Qt::Key_Left);
        QTest::keyClick(g, Qt::Key_Left);
        QCOMPARE(at(), QPoint(L::cMateria, 2));
        d.w.cmdBorrar->click();
        QCOMPARE(d.log.texts(), QStringList{"Eliminar el apunte del 13/03/2024\nMIÉRCOLES\nde Lingua"});
        QCOMPARE(ColumnTexts(g, L::cId), QStringList({"1", "2", "4", "5"}));
        QCOMPARE(g->currentRow(), 1);
    }

    // The timetable's own editors keep rows of their own: an edit that goes
    // through them (Esc in the record opens the timetable) still brings the
    // list back on the entry edited, and the keys act on it.
    void editThroughTheTimetableKeepsTheRow()
    {
        Diary d;
        d.year.exec("INSERT INTO tblHorarioDias (Id, Des, Orden) VALUES (1, 'Luns', 1), (2, 'Martes', 2)");
        d.year.exec("INSERT INTO tblHorarioHoras (Id, Ini, Fin, Orden) VALUES (1, '08:00', '08:50', 1)");
        QVERIFY(d.open());
        Grid *g = d.w.mshDatos;
        Click(g, 3, L::cDes);
        OnModal<frmHorarioDias> days([](frmHorarioDias *f) {
            f->mshDatos->setCurrentCell(1, 1);
            f->cmdEditar->click();
            f->txtDes->setText(QStringLiteral("Martes bis"));
            QTest::keyClick(f->txtDes, Qt::Key_Return);
        });
        OnModal<frmHorarios> timetable([](frmHorarios *f) { f->cmdDias->click(); });
        OnModal<frmDiarioClaseFicha> edit([](frmDiarioClaseFicha *f) {
            QTest::keyClick(f, Qt::Key_Escape);
            f->txtDes->setText(QStringLiteral("Cambiado"));
            f->cmdAceptar->click();
        });
        d.w.cmdEditar->click();
        QVERIFY(edit.ran() && timetable.ran() && days.ran());
        QCOMPARE(Rows("SELECT Des FROM tblHorarioDias WHERE Id = 2"), QStringList{"Martes bis"});
        QCOMPARE(g->text(3, L::cDes), QStringLiteral("Cambiado"));
        QCOMPARE(g->currentRow(), 3);
        QCOMPARE(g->currentColumn(), int(L::cDes));
        QVERIFY(Highlighted(g, 3, L::cDes));
        // The keys act on that entry.
        QTest::keyClick(g, Qt::Key_Right);
        QTest::keyClick(g, Qt::Key_Plus);
        QCOMPARE(Rows("SELECT Listo FROM tblDiarioClase WHERE Id = 4"), QStringList{"3"});
        d.log.answers = {QMessageBox::No};
        d.w.cmdBorrar->click();
        QCOMPARE(d.log.texts().last(), QStringLiteral("Eliminar el apunte del 11/03/2024\nLUNES\nde Matemáticas"));
    }

    void newEntryTakesTheCurrentRow()
    {
        Diary d;
        QVERIFY(d.open());
        Click(d.w.mshDatos, 3, L::cDes);
        QStringList shown;
        OnModal<frmDiarioClaseFicha> record([&](frmDiarioClaseFicha *f) {
            shown << f->windowTitle() << f->mskDia->text() << f->cmbGrupo->currentText() << f->cmbMateria->currentText()
                  << f->txtDes->text() << QString::number(f->sldListo->value());
            QCOMPARE(QApplication::focusWidget(), f->mskDia);
            f->txtDes->setText(QStringLiteral("Novo"));
            f->cmdAceptar->click();
        });
        d.w.cmdNovo->click();
        QVERIFY(record.ran());
        QCOMPARE(shown, QStringList({"Nuevo apunte de diario", "13/03/2024", "1º ESO B", "Matemáticas", "", "0"}));
        QCOMPARE(Rows("SELECT Id, Dia, IdGrupo, IdMat, Des, Listo FROM tblDiarioClase WHERE Id = 7"),
                 QStringList{"7|2024-03-13|2|1|Novo|0"});
        QCOMPARE(d.w.mshDatos->rowCount(), 6);
        QCOMPARE(d.w.mshDatos->currentRow(), 0);
        QCOMPARE(d.w.mshDatos->currentColumn(), int(L::cFecha));
    }

    void recordDefaultsWithoutARow()
    {
        TestYear y;
        Seed(y);
        frmDiarioClaseFicha f;
        f.Estado = RecordForm::Nuevo;
        f.grupoLista = QStringLiteral("1º ESO Z"); // a label that is gone
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QCOMPARE(f.cmbGrupo->currentText(), QStringLiteral("1º ESO A"));
        QCOMPARE(f.cmbMateria->currentText(), QStringLiteral("Lingua")); // by name
        QCOMPARE(f.cmbGrupo->findText(QString()), -1);
    }

    void recordChecksInOrder()
    {
        TestYear y;
        MessageLog log;
        frmDiarioClaseFicha f;
        f.Estado = RecordForm::Nuevo;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        // No group, no subject, a wrong day: the group's message first.
        f.mskDia->setText(QStringLiteral("31/02/2024"));
        f.cmdAceptar->click();
        QCOMPARE(log.texts(), QStringList{"Seleccione un grupo"});
        y.exec("INSERT INTO tblGrupos (Id, Des) VALUES (1, 'A')");
        f.cmbGrupo->addItem(QStringLiteral("A"), 1);
        f.cmbGrupo->setCurrentIndex(0);
        f.cmdAceptar->click();
        QCOMPARE(log.texts().last(), QStringLiteral("Seleccione una materia"));
        f.cmbMateria->addItem(QStringLiteral("M"), 1);
        f.cmbMateria->setCurrentIndex(0);
        f.cmdAceptar->click();
        QCOMPARE(log.texts().last(), QStringLiteral("Ponga un día correcto"));
        QCOMPARE(QApplication::focusWidget(), f.mskDia);
        QVERIFY(f.isVisible());
        // An empty day and an empty note are stored as NULL and "".
        f.mskDia->clear();
        f.cmdAceptar->click();
        QVERIFY(!f.isVisible());
        QCOMPARE(Rows("SELECT Id, IFNULL(Dia, 'NULL'), IdGrupo, IdMat, quote(Des) FROM tblDiarioClase"),
                 QStringList{"1|NULL|1|1|''"});
    }

    void escapeOpensTheTimetableKeepingTheFields()
    {
        TestYear y;
        Seed(y);
        frmDiarioClaseFicha f;
        f.Estado = RecordForm::Modificar;
        f.Id = 4;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QCOMPARE(f.mskDia->text(), QStringLiteral("11/03/2024"));
        QCOMPARE(f.sldListo->value(), 2);
        f.txtDes->setText(QStringLiteral("Escrito"));
        f.sldListo->setValue(3);
        MessageLog log; // the timetable of a year without days says so on opening
        OnModal<frmHorarios> timetable([](frmHorarios *) {});
        QTest::keyClick(&f, Qt::Key_Escape);
        QVERIFY(timetable.ran());
        QVERIFY(f.isVisible());
        QCOMPARE(f.txtDes->text(), QStringLiteral("Escrito"));
        QCOMPARE(f.sldListo->value(), 3);
        QCOMPARE(f.mskDia->text(), QStringLiteral("11/03/2024"));
    }

    void enterInTheNoteBreaksTheLineAndMovesOn()
    {
        TestYear y;
        Seed(y);
        frmDiarioClaseFicha f;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.txtDes->setFocus();
        f.txtDes->setText(QStringLiteral("ab"));
        QTextCursor c = f.txtDes->textCursor();
        c.setPosition(1);
        f.txtDes->setTextCursor(c);
        QTest::keyClick(f.txtDes, Qt::Key_Return);
        QCOMPARE(f.txtDes->text(), QStringLiteral("a\nb"));
        QCOMPARE(QApplication::focusWidget(), f.sldListo);
        // Enter in the day box and the lists moves on as well.
        f.mskDia->setFocus();
        QTest::keyClick(f.mskDia, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.cmbGrupo);
        QTest::keyClick(f.cmbGrupo, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.cmbMateria);
    }

    void editKeepsItsOwnNamesakeGroup()
    {
        TestYear y;
        Seed(y);
        // Group 3 bears group 1's label; the entry belongs to group 3.
        y.exec("INSERT INTO tblGrupos (Id, Des, IdCurso) VALUES (3, 'A', 1)");
        y.exec("UPDATE tblDiarioClase SET IdGrupo = 3 WHERE Id = 1");
        frmDiarioClaseFicha f;
        f.Estado = RecordForm::Modificar;
        f.Id = 1;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QCOMPARE(f.cmbGrupo->currentData().toInt(), 3);
        f.cmdAceptar->click();
        QCOMPARE(Rows("SELECT IdGrupo, IdMat FROM tblDiarioClase WHERE Id = 1"), QStringList{"3|1"});
    }

    void weekFromTheTimetable()
    {
        TestYear y;
        MessageLog log;
        Seed(y);
        y.exec("DELETE FROM tblDiarioClase");
        frmDiarioCreaSemana w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Crear semana"));
        QCOMPARE(w.mthFecha->selectedDate(), QDate(2016, 10, 22));
        QCOMPARE(w.cmdAceptar->text(), QStringLiteral("&Crear"));
        // No day: nothing, not even a question.
        w.mthFecha->setSelectedDate(QDate(2024, 3, 17));
        w.cmdAceptar->click();
        QVERIFY(log.messages.isEmpty());

        y.exec("INSERT INTO tblHorarioDias (Id, Des, Orden) VALUES (1, 'Mércores', 3), (2, 'Luns', 1), (3, 'Sábado', 6)");
        y.exec("INSERT INTO tblHorarioSesiones (Id, OrdenDia, OrdenHora, IdGru, IdMat) VALUES "
               "(1, 1, 5, 1, 1),"      // Monday, slot 5
               "(2, 1, 2, 2, 2),"      // Monday, slot 2: first
               "(3, 3, 1, 1, NULL),"   // no subject
               "(4, 3, 2, 1, 0),"      // subject 0
               "(5, 3, 3, NULL, 1),"   // no group
               "(6, 3, 4, 9, 1),"      // a deleted group: copied as it is
               "(7, 4, 1, 1, 1),"      // a day position without a day row
               "(8, 6, 1, 2, 1)");     // Saturday
        log.answers = {QMessageBox::No};
        w.cmdAceptar->click();
        QCOMPARE(log.texts(), QStringList{"Crear la semana del 11/03/2024 al 15/03/2024"});
        QCOMPARE(Rows("SELECT COUNT(*) FROM tblDiarioClase"), QStringList{"0"});

        w.cmdAceptar->click();
        QCOMPARE(log.texts().last(), QStringLiteral("SEMANA CREADA"));
        const QStringList week = {"1|2024-03-11|2|2|0|NULL", "2|2024-03-11|1|1|0|NULL", "3|2024-03-13|9|1|0|NULL",
                                  "4|2024-03-16|2|1|0|NULL"};
        QCOMPARE(Rows("SELECT Id, Dia, IdGrupo, IdMat, Listo, IFNULL(Des, 'NULL') FROM tblDiarioClase ORDER BY Id"), week);
        QVERIFY(w.isVisible());
        // Again: the week twice.
        w.cmdAceptar->click();
        QCOMPARE(Rows("SELECT COUNT(*) FROM tblDiarioClase"), QStringList{"8"});

        // The list shows the week but not the deleted group's entry.
        frmDiarioClase list;
        list.show();
        QVERIFY(QTest::qWaitForWindowActive(&list));
        QCOMPARE(list.rowCountLoaded(), 6);
        list.close();

        // A failing insert leaves the whole week unwritten and reports no creation.
        y.exec("DELETE FROM tblDiarioClase");
        y.exec("CREATE TRIGGER tNoGroup9 BEFORE INSERT ON tblDiarioClase WHEN NEW.IdGrupo = 9"
               " BEGIN SELECT RAISE(ABORT, 'refused'); END");
        log.messages.clear();
        w.cmdAceptar->click();
        QCOMPARE(log.messages.size(), 2);
        QCOMPARE(log.messages.last().kind, MsgKind::Error);
        QCOMPARE(Rows("SELECT COUNT(*) FROM tblDiarioClase"), QStringList{"0"});
    }

    void enterInTheMonthViewStaysThere()
    {
        // A year typed in the month view and confirmed with Enter is the
        // month view's business: the week follows it, and only "&Crear"
        // creates.
        TestYear y;
        MessageLog log;
        Seed(y);
        y.exec("DELETE FROM tblDiarioClase");
        y.exec("INSERT INTO tblHorarioDias (Id, Des, Orden) VALUES (1, 'Luns', 1)");
        y.exec("INSERT INTO tblHorarioSesiones (Id, OrdenDia, OrdenHora, IdGru, IdMat) VALUES (1, 1, 1, 1, 1)");
        frmDiarioCreaSemana w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto *yearButton = w.mthFecha->findChild<QToolButton *>("qt_calendar_yearbutton");
        auto *yearEdit = w.mthFecha->findChild<QSpinBox *>("qt_calendar_yearedit");
        QVERIFY(yearButton && yearEdit);
        QTest::mouseClick(yearButton, Qt::LeftButton);
        QTRY_VERIFY(yearEdit->isVisible() && yearEdit->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), "2024");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(log.messages.isEmpty());
        QCOMPARE(w.mthFecha->yearShown(), 2024);
        QCOMPARE(w.mthFecha->selectedDate(), QDate(2024, 10, 22));
        QVERIFY(w.mthFecha->isAncestorOf(QApplication::focusWidget()));
        // A second Enter lands on a day of the month view: nothing either.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(log.messages.isEmpty());
        // January chosen in the month menu with Enter: the same day there.
        auto *monthButton = w.mthFecha->findChild<QToolButton *>("qt_calendar_monthbutton");
        QVERIFY(monthButton);
        bool menuShown = false;
        QTimer::singleShot(50, [&] {
            QWidget *menu = QApplication::activePopupWidget();
            menuShown = menu != nullptr;
            if (!menu)
                return;
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QTest::mouseClick(monthButton, Qt::LeftButton);
        QTRY_VERIFY(menuShown && !QApplication::activePopupWidget());
        QCOMPARE(w.mthFecha->selectedDate(), QDate(2024, 1, 22));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::qWait(20);
        QVERIFY(log.messages.isEmpty());
        QCOMPARE(Rows("SELECT COUNT(*) FROM tblDiarioClase"), QStringList{"0"});

        // "&Crear" by its access key, then by Enter while it has the focus.
        log.answers = {QMessageBox::No};
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier); // a click animated
        QTRY_COMPARE(log.texts(), QStringList{"Crear la semana del 22/01/2024 al 26/01/2024"});
        w.cmdAceptar->setFocus();
        QTest::keyClick(w.cmdAceptar, Qt::Key_Return);
        QCOMPARE(log.texts().last(), QStringLiteral("SEMANA CREADA"));
        QCOMPARE(Rows("SELECT Dia FROM tblDiarioClase"), QStringList{"2024-01-22"});
    }

    void timetableAndWeekLeaveTheListAsItIs()
    {
        Diary d;
        QVERIFY(d.open());
        d.year.exec("INSERT INTO tblDiarioClase (Id, Dia, IdGrupo, IdMat, Listo) VALUES (7, '2024-03-15', 1, 1, 0)");
        {
            // Esc opens the timetable.
            OnModal<frmHorarios> timetable([](frmHorarios *) {});
            QTest::keyClick(d.w.mshDatos, Qt::Key_Escape);
            QVERIFY(timetable.ran());
        }
        {
            OnModal<frmDiarioCreaSemana> week([](frmDiarioCreaSemana *) {});
            d.w.cmdNovaSemana->click();
            QVERIFY(week.ran());
        }
        QVERIFY(d.w.isVisible());
        QCOMPARE(d.w.mshDatos->rowCount(), 5);
        QCOMPARE(d.w.focusWidget(), d.w.mshDatos); // activation only moves the focus
        d.w.cmdFiltrar->click();
        QCOMPARE(d.w.mshDatos->rowCount(), 6);
    }
};

QTEST_MAIN(TestDiary)
#include "tst_diary.moc"
