// The catalog windows: the list and record pattern on the levels, then what
// each other catalog does differently.
#include <QCheckBox>
#include <QComboBox>
#include <QtTest>

#include "TestKit.h"
#include "TestYear.h"
#include "base/Globals.h"
#include "app/frmPrincipal.h"
#include "masterdata/frmCursos.h"
#include "masterdata/frmCursosFicha.h"
#include "masterdata/frmEvaluaciones.h"
#include "masterdata/frmEvaluacionesFicha.h"
#include "masterdata/frmGrupos.h"
#include "masterdata/frmGruposFicha.h"
#include "masterdata/frmMaterias.h"
#include "masterdata/frmMateriasFicha.h"
#include "masterdata/frmNiveles.h"
#include "masterdata/frmNivelesFicha.h"
#include "ui/CatalogList.h"
#include "ui/CatalogRecord.h"
#include "ui/MemoBox.h"
#include "ui/Colors.h"
#include "ui/PictureButton.h"

namespace {
// Every test's init() copies this text into gColor, so the row-colour checks always compare
// against the same known value; ColorFromText turns it back into a QColor.
const QString kZebra = QStringLiteral("8454143"); // a pale yellow, R + 256·G + 65536·B

// Returns true only when every cell from first to last, inclusive, both exists and is selected; a
// missing item counts as unselected, and an empty range (first > last) returns true.
bool RowSelectedAcross(const Grid *g, int row, int first, int last)
{
    for (int c = first; c <= last; ++c)
        if (!g->item(row, c) || !g->item(row, c)->isSelected())
            return false;
    return true;
}
// Gives the object name of the widget that has keyboard focus, or an empty string when no widget
// has focus, so comparisons never dereference null.
QString FocusName()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

// A list whose table name is not the schema's.
class BadNameList : public CatalogList
{
public:
    // The query is a plain select, so the list loads and shows rows normally; only the table text
    // handed to the catalog helpers carries extra SQL after the table name.
    BadNameList() : CatalogList(QStringLiteral("BadNameList"), nullptr)
    {
        CatalogListSetup s;
        s.caption = QStringLiteral("Niveles");
        s.client = {8544, 4752};
        s.grid = {8295, 3375};
        s.query = QStringLiteral("SELECT Id, Des FROM tblNiveles ORDER BY Id");
        s.columns = {{QStringLiteral("Id"), QStringLiteral("Código"), 1100},
                     {QStringLiteral("Des"), QStringLiteral("Descripción"), 4000}};
        // Extra SQL text after the table name, which catalogHelpersRefuseNamesOutsideTheSchema
        // expects the helpers to refuse.
        s.table = QStringLiteral("tblNiveles WHERE Id > 0 OR Id");
        s.deleteQuestion = QStringLiteral("¿Borrar?");
        // The record form that this list opens for new and edited rows.
        s.record = MakeRecord<frmNivelesFicha>;
        setup(s);
    }
};

// A record of a schema table with a bound field that is not the table's.
class BadFieldRecord : public CatalogRecord
{
public:
    // Binds to the real tblNiveles table, so only the bound field name below is out of the schema.
    BadFieldRecord() : CatalogRecord(QStringLiteral("BadFieldRecord"), QStringLiteral("tblNiveles"), 50, 7572, nullptr)
    {
        // The field text carries SQL after a real column name; the setter ignores the loaded value
        // and the getter always returns "y", so Aceptar reaches the write.
        bind(QStringLiteral("Des = 'x', Des"), [](const QVariant &) {}, [] { return QVariant(QStringLiteral("y")); });
        finish({8220, 3000}, false, {txtDes, cmdAceptar, cmdCancelar, txtId});
    }
};
} // namespace

class TestCatalogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test function and every data row, resetting the shared colour global
    // whatever an earlier test left in it.
    void init() { gColor = kZebra; }

    // ---- the pattern, on the levels --------------------------------------

    void emptyLevelsOfferKeyOneAndIgnoreEditAndDelete()
    {
        // Each test builds its own fixture on a fresh year database; year.error() supplies the
        // reason printed if setup failed.
        ListOnYear<frmNiveles> list;
        QVERIFY2(list.year.ok(), qPrintable(list.year.error()));
        QVERIFY(list.open());
        QCOMPARE(list.w.windowTitle(), QStringLiteral("Niveles"));
        // The levels list has the mouse wheel disabled; the evaluations list is expected to have
        // it enabled.
        QVERIFY(!list.w.mshDatos->wheelEnabled());
        QCOMPARE(FocusName(), QStringLiteral("cmdNovo"));
        // With no rows in the table the grid still shows one row, left blank, and column 1 has an
        // empty header.
        QCOMPARE(list.w.mshDatos->rowCount(), 1);
        QCOMPARE(list.w.mshDatos->text(0, 1), QString());
        QCOMPARE(list.w.mshDatos->horizontalHeaderItem(1)->text(), QString());

        {
            // The handler does nothing; the check is only whether any of the three actions below
            // opened the record form at all.
            OnModal<frmNivelesFicha> edited([](frmNivelesFicha *) {});
            QTest::mouseClick(list.w.cmdEditar, Qt::LeftButton);
            QTest::mouseDClick(list.w.mshDatos->viewport(), Qt::LeftButton, {},
                               list.w.mshDatos->visualRect(list.w.mshDatos->model()->index(0, 1)).center());
            QTest::mouseClick(list.w.cmdBorrar, Qt::LeftButton);
            // Gives any delayed reaction to the clicks time to run before ran() is read.
            QTest::qWait(30);
            QVERIFY(!edited.ran());
        }
        // Delete on the blank row must not even ask its question.
        QVERIFY(list.log.messages.isEmpty());

        QString caption, key, focus;
        // Values are read inside the handler because the form is closed by the Cancel click and
        // cannot be inspected afterwards.
        OnModal<frmNivelesFicha> opened([&](frmNivelesFicha *f) {
            caption = f->windowTitle();
            key = f->txtId->text();
            focus = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            f->cmdCancelar->click();
        });
        QTest::mouseClick(list.w.cmdNovo, Qt::LeftButton);
        QVERIFY(opened.ran());
        QCOMPARE(caption, QStringLiteral("Nuevo nivel"));
        // On an empty table the proposed key is 1.
        QCOMPARE(key, QStringLiteral("1"));
        QCOMPARE(focus, QStringLiteral("txtDes"));
    }

    void newLevelTakesNextKeyAndGoesLast()
    {
        ListOnYear<frmNiveles> list;
        QVERIFY(list.year.ok());
        // Keys 1, 2 and 7 leave a gap; the new key is expected to be the highest plus one (8), not
        // the first free number (3).
        list.year.exec("INSERT INTO tblNiveles (Id, Des) VALUES (1, 'Infantil'), (2, 'Primaria'), (7, 'ESO')");
        QVERIFY(list.open());
        // Column 1 of the grid holds the key.
        QCOMPARE(ColumnTexts(list.w.mshDatos, 1), QStringList({"1", "2", "7"}));

        QString key;
        OnModal<frmNivelesFicha> ran([&](frmNivelesFicha *f) {
            key = f->txtId->text();
            // Typed, then Enter moves to "&Aceptar" and a second Enter presses it.
            QTest::keyClicks(f->txtDes, QStringLiteral("Bachillerato"));
            QTest::keyClick(f->txtDes, Qt::Key_Return);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        QTest::keyClick(&list.w, Qt::Key_N, Qt::AltModifier); // access keys click after a short delay
        QTRY_VERIFY(ran.ran());
        QCOMPARE(key, QStringLiteral("8"));
        QCOMPARE(Rows("SELECT Id, Des FROM tblNiveles WHERE Id = 8"), QStringList{"8|Bachillerato"});
        QCOMPARE(ColumnTexts(list.w.mshDatos, 1), QStringList({"1", "2", "7", "8"}));
        // After the reload the new row is listed last, while the current cell is expected to be
        // row 0, column 1.
        QCOMPARE(list.w.mshDatos->currentRow(), 0);
        QCOMPARE(list.w.mshDatos->currentColumn(), 1);
    }

    // Two cancelled additions in a row both propose key 2, so opening the form does not reserve
    // the key it shows.
    void cancelledNewLevelLeavesItsKeyFree()
    {
        ListOnYear<frmNiveles> list;
        QVERIFY(list.year.ok());
        list.year.exec("INSERT INTO tblNiveles (Id, Des) VALUES (1, 'Infantil')");
        QVERIFY(list.open());
        QStringList keys;
        for (int i = 0; i < 2; ++i) {
            OnModal<frmNivelesFicha> ran([&](frmNivelesFicha *f) {
                keys << f->txtId->text();
                QTest::keyClicks(f->txtDes, QStringLiteral("Primaria"));
                // Escape cancels the record form, discarding the typed text.
                QTest::keyClick(f, Qt::Key_Escape);
            });
            QTest::mouseClick(list.w.cmdNovo, Qt::LeftButton);
            QVERIFY(ran.ran());
        }
        QCOMPARE(keys, QStringList({"2", "2"}));
        QCOMPARE(Rows("SELECT Id, Des FROM tblNiveles"), QStringList{"1|Infantil"});
        QCOMPARE(list.w.mshDatos->rowCount(), 1);
    }

    // Runs the edit test once saving and once cancelling; both must leave the edited row current.
    void editedLevelIsCurrentAfterReload_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("saved") << true;
        QTest::newRow("cancelled") << false;
    }
    void editedLevelIsCurrentAfterReload()
    {
        QFETCH(bool, save);
        ListOnYear<frmNiveles> list;
        QVERIFY(list.year.ok());
        list.year.exec("INSERT INTO tblNiveles (Id, Des) VALUES (1, 'Infantil'), (2, 'Primaria'), (3, 'Educación Secundaria')");
        QVERIFY(list.open());
        // Clicks the description cell of the third row (key 3).
        QTest::mouseClick(list.w.mshDatos->viewport(), Qt::LeftButton, {},
                          list.w.mshDatos->visualItemRect(list.w.mshDatos->item(2, 2)).center());
        QCOMPARE(list.w.mshDatos->currentRow(), 2);

        QString caption, shown;
        OnModal<frmNivelesFicha> ran([&](frmNivelesFicha *f) {
            caption = f->windowTitle();
            shown = f->txtDes->text() + "/" + f->txtId->text();
            QTest::keyClicks(f->txtDes, QStringLiteral("ESO")); // the text was selected on focus
            if (save)
                QTest::mouseClick(f->cmdAceptar, Qt::LeftButton);
            else
                QTest::mouseClick(f->cmdCancelar, Qt::LeftButton);
        });
        QTest::mouseClick(list.w.cmdEditar, Qt::LeftButton);
        QVERIFY(ran.ran());
        // The edit caption is "Modificando" followed by the description in upper case, accents
        // kept.
        QCOMPARE(caption, QStringLiteral("Modificando EDUCACIÓN SECUNDARIA"));
        QCOMPARE(shown, QStringLiteral("Educación Secundaria/3"));
        QCOMPARE(Rows("SELECT Des FROM tblNiveles WHERE Id = 3"),
                 QStringList{save ? "ESO" : "Educación Secundaria"});
        QCOMPARE(list.w.mshDatos->currentRow(), 2);
        // After the reload the whole visible row, columns 1 and 2, is selected again, whether the
        // edit was saved or cancelled.
        QVERIFY(RowSelectedAcross(list.w.mshDatos, 2, 1, 2));
        // Both the gCodigo global and the list's tag are expected to be empty once the record form
        // has closed.
        QVERIFY(gCodigo.isEmpty());
        QVERIFY(list.w.tag.isEmpty());
    }

    void levelDescriptionChecks_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // empty: nothing stored
        // Empty is refused, blanks are stored as typed with no trimming, and the box stops
        // accepting keys at 50 characters.
        QTest::newRow("empty refused") << "" << "";
        QTest::newRow("blanks accepted") << "   " << "   ";
        QTest::newRow("51st character not typed") << QString(51, 'x') << QString(50, 'x');
    }
    void levelDescriptionChecks()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        ListOnYear<frmNiveles> list;
        QVERIFY(list.year.ok());
        QVERIFY(list.open());
        bool stillOpen = false;
        QString focus;
        OnModal<frmNivelesFicha> ran([&](frmNivelesFicha *f) {
            QTest::keyClicks(f->txtDes, typed);
            // Alt+A presses "&Aceptar"; access keys click after a short delay, so the wait lets
            // the save or refusal happen before the form is inspected.
            QTest::keyClick(f, Qt::Key_A, Qt::AltModifier);
            QTest::qWait(200);
            stillOpen = f->isVisible();
            focus = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        });
        QTest::mouseClick(list.w.cmdNovo, Qt::LeftButton);
        QVERIFY(ran.ran());
        if (stored.isEmpty()) {
            // The refusal is a single Information message, the form stays open with focus back on
            // the description, and nothing is written.
            QCOMPARE(list.log.texts(), QStringList{"Ponga una descripción"});
            QCOMPARE(list.log.messages.first().icon, QMessageBox::Information);
            QVERIFY(stillOpen);
            QCOMPARE(focus, QStringLiteral("txtDes"));
            QVERIFY(Rows("SELECT Id FROM tblNiveles").isEmpty());
        } else {
            QVERIFY(list.log.messages.isEmpty());
            QVERIFY(!stillOpen);
            // The accepted row is stored under key 1, the key offered on an empty table.
            QCOMPARE(Rows("SELECT Id, Des FROM tblNiveles"), QStringList{"1|" + stored});
        }
    }

    void deleteAsksAndKeepsEverythingOnNo()
    {
        ListOnYear<frmNiveles> list;
        QVERIFY(list.year.ok());
        list.year.exec("INSERT INTO tblNiveles (Id, Des) VALUES (1, 'Infantil'), (2, 'Primaria'), (3, 'ESO')");
        // The queued answer replies No to the first question the list asks.
        list.log.answers = {QMessageBox::No};
        QVERIFY(list.open());
        // Selects the description cell of the second row, whose name the question must quote.
        list.w.mshDatos->setCurrentCell(1, 2);
        QTest::mouseClick(list.w.cmdBorrar, Qt::LeftButton);
        // The question text is compared exactly, including the CR LF before the level's name.
        QCOMPARE(list.log.texts(), QStringList{"Está seguro de elimiar el nivel\r\nPrimaria?"});
        QCOMPARE(list.log.messages.first().kind, MsgKind::Question);
        // The question is asked with the Information icon, not the question icon.
        QCOMPARE(list.log.messages.first().icon, QMessageBox::Information);
        QCOMPARE(Rows("SELECT Id FROM tblNiveles"), QStringList({"1", "2", "3"}));
        QCOMPARE(ColumnTexts(list.w.mshDatos, 2), QStringList({"Infantil", "Primaria", "ESO"}));
        QCOMPARE(list.w.mshDatos->currentRow(), 1);
        QCOMPARE(list.w.mshDatos->currentColumn(), 2);
    }

    // Deleting level 1 leaves the course that points at it in place, and the remaining rows are
    // repainted so the colours follow their new positions.
    void deleteRemovesOnlyTheLevelAndRecoloursRows()
    {
        ListOnYear<frmNiveles> list;
        QVERIFY(list.year.ok());
        list.year.exec("INSERT INTO tblNiveles (Id, Des) VALUES (1, 'Infantil'), (2, 'Primaria'), (3, 'ESO'), (4, 'FP')");
        list.year.exec("INSERT INTO tblCursos (Id, Des, IdNivel) VALUES (1, '1º', 1)");
        QVERIFY(list.open());
        // Rows 0, 2, … are white and rows 1, 3, … take the gColor colour; the checks below sample
        // both before the delete.
        const QColor even = ColorFromText(kZebra);
        QCOMPARE(list.w.mshDatos->item(0, 1)->background().color(), White());
        QCOMPARE(list.w.mshDatos->item(1, 2)->background().color(), even);
        QCOMPARE(list.w.mshDatos->item(2, 1)->background().color(), White());

        list.w.mshDatos->setCurrentCell(0, 1);
        QTest::mouseClick(list.w.cmdBorrar, Qt::LeftButton);
        // Only the confirmation question was shown; with no queued answer the delete goes ahead.
        QCOMPARE(list.log.messages.size(), 1);
        QCOMPARE(Rows("SELECT Id FROM tblNiveles"), QStringList({"2", "3", "4"}));
        QCOMPARE(Rows("SELECT Id, IdNivel FROM tblCursos"), QStringList{"1|1"});
        QCOMPARE(ColumnTexts(list.w.mshDatos, 2), QStringList({"Primaria", "ESO", "FP"}));
        QCOMPARE(list.w.mshDatos->currentRow(), 0);
        // After the delete ESO moves from row 2 to row 1, so its colour must change to the odd-row
        // colour for this loop to pass.
        for (int r = 0; r < 3; ++r)
            for (int c = 1; c <= 2; ++c)
                QCOMPARE(list.w.mshDatos->item(r, c)->background().color(), r % 2 ? even : White());
    }

    // ---- courses: the level picked by its name --------------------------

    void courseStoresLevelFoundByName_data()
    {
        // picked is an index into the level combo, whose items follow the level keys 1, 4, 5, 7;
        // stored is the key expected in IdNivel.
        QTest::addColumn<int>("picked");
        QTest::addColumn<int>("stored");
        QTest::newRow("first ESO") << 0 << 1;
        // Index 2 is the second "ESO"; it must store key 5, not the key 1 of the first item with
        // the same name.
        QTest::newRow("second ESO keeps its own key") << 2 << 5;
        QTest::newRow("a later level") << 3 << 7;
        // Index 1 is "Ciclo d'Arte", whose apostrophe must survive both the combo and the save.
        QTest::newRow("name with a quote") << 1 << 4;
    }
    void courseStoresLevelFoundByName()
    {
        QFETCH(int, picked);
        QFETCH(int, stored);
        ListOnYear<frmCursos> list;
        QVERIFY(list.year.ok());
        // The doubled quote is SQL escaping, so the stored name is "Ciclo d'Arte".
        list.year.exec("INSERT INTO tblNiveles (Id, Des) VALUES (1, 'ESO'), (4, 'Ciclo d''Arte'), (5, 'ESO'), (7, 'FP')");
        list.year.exec("INSERT INTO tblCursos (Id, Des, IdNivel) VALUES (1, 'primero', 7)");
        QVERIFY(list.open());
        QCOMPARE(list.w.windowTitle(), QStringLiteral("Cursos"));

        // Editing shows the course's own level and the course name in the caption.
        QStringList items;
        QString shown, caption;
        OnModal<frmCursosFicha> edit([&](frmCursosFicha *f) {
            caption = f->windowTitle();
            for (int i = 0; i < f->cmbNivel->count(); ++i)
                items << f->cmbNivel->itemText(i);
            shown = f->cmbNivel->currentText();
            f->cmbNivel->setCurrentIndex(picked);
            f->cmdAceptar->click();
        });
        QTest::mouseClick(list.w.cmdEditar, Qt::LeftButton);
        QVERIFY(edit.ran());
        // The course name appears upper-cased after "Modificando", as with levels.
        QCOMPARE(caption, QStringLiteral("Modificando PRIMERO"));
        QCOMPARE(items, QStringList({"ESO", "Ciclo d'Arte", "ESO", "FP"}));
        // The combo opens on the course's own level (key 7, "FP"), not on the first item.
        QCOMPARE(shown, QStringLiteral("FP"));
        QCOMPARE(Rows("SELECT IdNivel FROM tblCursos WHERE Id = 1"), QStringList{QString::number(stored)});
        // Columns 1 and 2 of the edited row are selected after the reload, but the level column 3
        // is not.
        QVERIFY(RowSelectedAcross(list.w.mshDatos, 0, 1, 2));
        QVERIFY(!list.w.mshDatos->item(0, 3)->isSelected());

        // A new course starts on the first level; Enter in the combo moves on to "&Aceptar".
        QString preselected, afterEnter;
        // Return in the description moves to the combo, and Return in the combo moves to
        // "&Aceptar", where a third Return saves.
        OnModal<frmCursosFicha> add([&](frmCursosFicha *f) {
            preselected = f->cmbNivel->currentText();
            QTest::keyClicks(f->txtDes, QStringLiteral("segundo"));
            QTest::keyClick(f->txtDes, Qt::Key_Return);
            QTest::keyClick(f->cmbNivel, Qt::Key_Return);
            afterEnter = FocusName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        QTest::mouseClick(list.w.cmdNovo, Qt::LeftButton);
        QVERIFY(add.ran());
        QCOMPARE(preselected, QStringLiteral("ESO"));
        QCOMPARE(afterEnter, QStringLiteral("cmdAceptar"));
        // The new course takes key 2 and the first level, key 1.
        QCOMPARE(Rows("SELECT Id, Des, IdNivel FROM tblCursos WHERE Id = 2"), QStringList{"2|segundo|1"});
    }

    void coursesListOnlyThoseOfExistingLevels()
    {
        ListOnYear<frmCursos> list;
        QVERIFY(list.year.ok());
        list.year.exec("INSERT INTO tblNiveles (Id, Des) VALUES (1, 'ESO'), (2, 'Bachillerato')");
        // Course 2 points at a level that does not exist and course 3 at level 0; neither is
        // expected in the list.
        list.year.exec("INSERT INTO tblCursos (Id, Des, IdNivel) VALUES (1, '1º', 2), (2, 'huérfano', 9), (3, 'sin nivel', 0), "
                  "(4, '2º', 1)");
        QVERIFY(list.open());
        QCOMPARE(ColumnTexts(list.w.mshDatos, 2), QStringList({"1º", "2º"}));
        QCOMPARE(ColumnTexts(list.w.mshDatos, 3), QStringList({"Bachillerato", "ESO"}));
        // Column 4 is present but hidden.
        QVERIFY(list.w.mshDatos->isColumnHidden(4));
        QCOMPARE(list.w.mshDatos->horizontalHeaderItem(3)->text(), QStringLiteral("Nivel"));

        // Deleting a course leaves its groups alone.
        list.year.exec("INSERT INTO tblGrupos (Id, Des, IdCurso, Tit) VALUES (1, 'A', 4, 0)");
        // Row 1 is course "2º", key 4.
        ClickCell(list.w.mshDatos, 1, 1);
        QTest::mouseClick(list.w.cmdBorrar, Qt::LeftButton);
        QCOMPARE(list.log.texts(), QStringList{"Está seguro de elimiar el curso\r\n2º?"});
        // Courses 2 and 3 were never listed but are still in the table; only key 4 was removed.
        QCOMPARE(Rows("SELECT Id FROM tblCursos"), QStringList({"1", "2", "3"}));
        // The group of the deleted course keeps IdCurso 4; there is no cascade.
        QCOMPARE(Rows("SELECT Id, IdCurso FROM tblGrupos"), QStringList{"1|4"});
    }

    // With no levels the combo is empty and the course is saved with IdNivel 0.
    void courseWithoutLevelsIsStoredWithLevelZero()
    {
        ListOnYear<frmCursos> list;
        QVERIFY(list.year.ok());
        QVERIFY(list.open());
        int count = -1;
        OnModal<frmCursosFicha> add([&](frmCursosFicha *f) {
            count = f->cmbNivel->count();
            QTest::keyClicks(f->txtDes, QStringLiteral("1º"));
            f->cmdAceptar->click();
        });
        QTest::mouseClick(list.w.cmdNovo, Qt::LeftButton);
        QVERIFY(add.ran());
        QCOMPARE(count, 0);
        QCOMPARE(Rows("SELECT Id, Des, IdNivel FROM tblCursos"), QStringList{"1|1º|0"});
        // Because a course with level 0 is not listed, the grid falls back to its single blank
        // row.
        QCOMPARE(list.w.mshDatos->rowCount(), 1);
        QCOMPARE(list.w.mshDatos->text(0, 1), QString());
    }

    // ---- groups: course label and the tutor flag ---------------------------

    void groupsShowCourseLabelAndTutorFlag()
    {
        ListOnYear<frmGrupos> list;
        QVERIFY(list.year.ok());
        list.year.exec("INSERT INTO tblNiveles (Id, Des) VALUES (1, 'ESO')");
        // Course 4 points at level 8, which does not exist, so its group is left out along with
        // the group with course 0.
        list.year.exec("INSERT INTO tblCursos (Id, Des, IdNivel) VALUES (1, '1º', 1), (2, '1º', 1), (3, '2º', 1), (4, '3º', 8)");
        list.year.exec("INSERT INTO tblGrupos (Id, Des, IdCurso, Tit) VALUES (1, 'A', 3, 1), (2, 'B', 1, 0), (3, 'C', 4, 1), "
                  "(4, 'D', 0, 0), (5, 'E', 2, 1)");
        QVERIFY(list.open());
        QCOMPARE(ColumnTexts(list.w.mshDatos, 2), QStringList({"A", "B", "E"}));
        // The course column shows the course name, a space and its level's name.
        QCOMPARE(ColumnTexts(list.w.mshDatos, 3), QStringList({"2º ESO", "1º ESO", "1º ESO"}));
        // Tit 1 is shown as "SI" and 0 as "NO", centred.
        QCOMPARE(ColumnTexts(list.w.mshDatos, 5), QStringList({"SI", "NO", "SI"}));
        QCOMPARE(list.w.mshDatos->horizontalHeaderItem(5)->text(), QStringLiteral("Tutoría"));
        QCOMPARE(Qt::Alignment(list.w.mshDatos->item(0, 5)->textAlignment()), Qt::AlignCenter);
        QVERIFY(list.w.mshDatos->isColumnHidden(4));

        // Edit B: its own course and flag are shown; the second "1º ESO" is
        // stored as itself, with the flag switched on with the space bar.
        ClickCell(list.w.mshDatos, 1, 2);
        QString shown;
        bool checked = true;
        QStringList items;
        OnModal<frmGruposFicha> edit([&](frmGruposFicha *f) {
            for (int i = 0; i < f->cmbCurso->count(); ++i)
                items << f->cmbCurso->itemText(i);
            shown = f->cmbCurso->currentText();
            checked = f->chkTit->isChecked();
            // Index 1 is the second "1º ESO", course key 2; the combo lists courses 1, 2 and 3
            // only, course 4 having no level.
            f->cmbCurso->setCurrentIndex(1);
            f->chkTit->setFocus();
            // The space bar toggles the check box, switching B's flag from 0 to 1.
            QTest::keyClick(f->chkTit, Qt::Key_Space);
            QTest::keyClick(f, Qt::Key_A, Qt::AltModifier);
            QTest::qWait(200);
        });
        QTest::mouseClick(list.w.cmdEditar, Qt::LeftButton);
        QVERIFY(edit.ran());
        QCOMPARE(items, QStringList({"1º ESO", "1º ESO", "2º ESO"}));
        QCOMPARE(shown, QStringLiteral("1º ESO"));
        QVERIFY(!checked);
        // The group stores course 2 and flag 1, not course 1 with the same label.
        QCOMPARE(Rows("SELECT IdCurso, Tit FROM tblGrupos WHERE Id = 2"), QStringList{"2|1"});
        QCOMPARE(ColumnTexts(list.w.mshDatos, 5), QStringList({"SI", "SI", "SI"}));
        QCOMPARE(list.w.mshDatos->currentRow(), 1);

        // A new group: the first course, unchecked; the flag is reached after the buttons.
        QString first;
        QStringList order;
        OnModal<frmGruposFicha> add([&](frmGruposFicha *f) {
            first = f->cmbCurso->currentText();
            checked = f->chkTit->isChecked();
            // Records six focus stops, pressing Tab after each.
            for (int i = 0; i < 6; ++i) {
                order << FocusName();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            f->cmdCancelar->click();
        });
        QTest::mouseClick(list.w.cmdNovo, Qt::LeftButton);
        QVERIFY(add.ran());
        QCOMPARE(first, QStringLiteral("1º ESO"));
        QVERIFY(!checked);
        // The key box and then the tutor flag come after both buttons in the focus order.
        QCOMPARE(order, QStringList({"txtDes", "cmbCurso", "cmdAceptar", "cmdCancelar", "txtId", "chkTit"}));
    }

    // A row whose combo entry shares its label with a lower key keeps its own
    // key when it is saved untouched.
    void twinLabelsKeepTheirOwnKey()
    {
        {
            // Saving a course untouched keeps its level key 5 even though level 1 carries the same
            // name and comes first in the combo.
            ListOnYear<frmCursos> list;
            QVERIFY(list.year.ok());
            list.year.exec("INSERT INTO tblNiveles (Id, Des) VALUES (1, 'ESO'), (5, 'ESO')");
            list.year.exec("INSERT INTO tblCursos (Id, Des, IdNivel) VALUES (1, '1º', 5)");
            QVERIFY(list.open());
            OnModal<frmCursosFicha> edit([](frmCursosFicha *f) { f->cmdAceptar->click(); });
            QTest::mouseClick(list.w.cmdEditar, Qt::LeftButton);
            QVERIFY(edit.ran());
            QCOMPARE(Rows("SELECT IdNivel FROM tblCursos WHERE Id = 1"), QStringList{"5"});
        }
        {
            // The same for a group on the second of two courses labelled "1º ESO".
            ListOnYear<frmGrupos> list;
            QVERIFY(list.year.ok());
            list.year.exec("INSERT INTO tblNiveles (Id, Des) VALUES (1, 'ESO')");
            list.year.exec("INSERT INTO tblCursos (Id, Des, IdNivel) VALUES (1, '1º', 1), (2, '1º', 1)");
            list.year.exec("INSERT INTO tblGrupos (Id, Des, IdCurso, Tit) VALUES (1, 'A', 2, 0)");
            QVERIFY(list.open());
            OnModal<frmGruposFicha> edit([](frmGruposFicha *f) { f->cmdAceptar->click(); });
            QTest::mouseClick(list.w.cmdEditar, Qt::LeftButton);
            QVERIFY(edit.ran());
            QCOMPARE(Rows("SELECT IdCurso FROM tblGrupos WHERE Id = 1"), QStringList{"2"});
        }
    }

    // Table and field names reach the catalog helpers' SQL text: one that is
    // not the schema's is refused with its own message and nothing is written.
    void catalogHelpersRefuseNamesOutsideTheSchema()
    {
        // The bad list still opens and shows its rows.
        ListOnYear<BadNameList> list;
        QVERIFY(list.year.ok());
        list.year.exec("INSERT INTO tblNiveles (Id, Des) VALUES (1, 'ESO'), (2, 'FP')");
        QVERIFY(list.open());
        ClickCell(list.w.mshDatos, 0, 1);
        QTest::mouseClick(list.w.cmdBorrar, Qt::LeftButton);
        // The first message is the delete question; the second carries the refusal of the table
        // name.
        QCOMPARE(list.log.texts().size(), 2);
        QVERIFY2(list.log.texts().at(1).contains("Tabla no permitida"), qPrintable(list.log.texts().at(1)));
        QCOMPARE(Rows("SELECT Id FROM tblNiveles"), QStringList({"1", "2"}));

        // Shown directly, outside any list, so clicking Aceptar runs the save at once.
        BadFieldRecord record;
        record.show();
        record.txtDes->setText(QStringLiteral("Nuevo"));
        record.cmdAceptar->click();
        // The refusal is recorded by the same message log as the list's messages.
        QVERIFY2(list.log.texts().last().contains("Campo no permitido"), qPrintable(list.log.texts().last()));
        QCOMPARE(Rows("SELECT Id FROM tblNiveles"), QStringList({"1", "2"}));
    }

    // ---- evaluations: the date box ----------------------------------------

    void evaluationChecks_data()
    {
        // keys are typed into the masked date box; stored "NULL" means a row with no date, and "-"
        // means no row at all.
        QTest::addColumn<QString>("des");
        QTest::addColumn<QString>("keys"); // typed into the date box; empty: entered and left
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("stored"); // "Fec" stored, or "-" for nothing
        QTest::addColumn<QString>("focus");
        const QString desMsg = "Ponga una descripción de evaluación";
        const QString dateMsg = "Ponga una fecha correcta";
        // A date box left untouched is saved as NULL, not refused.
        QTest::newRow("date left untouched") << "1ª" << "" << QStringList() << "NULL" << "";
        // Eight digits are read day, month, year: 05102026 is stored as 2026-10-05.
        QTest::newRow("valid date") << "1ª" << "05102026" << QStringList() << "2026-10-05" << "";
        QTest::newRow("no description") << "" << "05102026" << QStringList{desMsg} << "-" << "txtDes";
        QTest::newRow("31 February") << "1ª" << "31022026" << QStringList{dateMsg} << "-" << "mskFec";
        // Three digits leave the mask unfilled and are refused like an impossible date.
        QTest::newRow("half typed") << "1ª" << "120" << QStringList{dateMsg} << "-" << "mskFec";
        // Both problems are reported, description first, and the focus ends on the date box.
        QTest::newRow("both wrong") << "" << "31022026" << QStringList{desMsg, dateMsg} << "-" << "mskFec";
    }
    void evaluationChecks()
    {
        QFETCH(QString, des);
        QFETCH(QString, keys);
        QFETCH(QStringList, messages);
        QFETCH(QString, stored);
        QFETCH(QString, focus);
        ListOnYear<frmEvaluaciones> list;
        QVERIFY(list.year.ok());
        QVERIFY(list.open());
        QString caption, focusAfter;
        OnModal<frmEvaluacionesFicha> add([&](frmEvaluacionesFicha *f) {
            caption = f->windowTitle();
            QTest::keyClicks(f->txtDes, des);
            QTest::keyClick(f->txtDes, Qt::Key_Return); // on to the date box
            QTest::keyClicks(f->mskFec, keys);
            QTest::keyClick(f->mskFec, Qt::Key_Tab);
            QTest::keyClick(f, Qt::Key_A, Qt::AltModifier);
            QTest::qWait(200);
            // The focus is read only while the form stays open; once saved and closed it is left
            // empty, as the data rows expect.
            focusAfter = f->isVisible() ? FocusName() : QString();
        });
        QTest::mouseClick(list.w.cmdNovo, Qt::LeftButton);
        QVERIFY(add.ran());
        QCOMPARE(caption, QStringLiteral("Nueva evaluación"));
        QCOMPARE(list.log.texts(), messages);
        QCOMPARE(focusAfter, focus);
        if (stored == "-") {
            QVERIFY(Rows("SELECT Id FROM tblEvaluaciones").isEmpty());
        } else {
            QCOMPARE(Rows("SELECT Fec FROM tblEvaluaciones"), QStringList{stored});
            // The grid shows the date as dd/MM/yyyy and an empty cell for NULL.
            QCOMPARE(list.w.mshDatos->text(0, 3), stored == "NULL" ? QString() : QStringLiteral("05/10/2026"));
        }
    }

    void editedEvaluationIsFoundWithoutExtendedSelection()
    {
        ListOnYear<frmEvaluaciones> list;
        QVERIFY(list.year.ok());
        list.year.exec("INSERT INTO tblEvaluaciones (Id, Des, Fec, Obs) VALUES (1, '1ª', '2026-12-18', 'fin'), "
                  "(2, '2ª', NULL, NULL), (3, '3ª', '2027-06-20', NULL)");
        QVERIFY(list.open());
        // Unlike levels, the evaluations list has the mouse wheel enabled.
        QVERIFY(list.w.mshDatos->wheelEnabled());
        QCOMPARE(ColumnTexts(list.w.mshDatos, 3), QStringList({"18/12/2026", "", "20/06/2027"}));
        QCOMPARE(ColumnTexts(list.w.mshDatos, 4), QStringList({"fin", "", ""}));

        // Clicks the observations column of row 2 (key 3) before editing.
        ClickCell(list.w.mshDatos, 2, 4);
        QString shown;
        OnModal<frmEvaluacionesFicha> edit([&](frmEvaluacionesFicha *f) {
            // A NULL observation appears as an empty box.
            shown = f->windowTitle() + "|" + f->mskFec->text() + "|" + f->txtObs->text();
            f->txtObs->setFocus();
            QTest::keyClicks(f->txtObs, QStringLiteral("notas"));
            // Return in the observations box adds a line break, which is stored as "\n".
            QTest::keyClick(f->txtObs, Qt::Key_Return); // a new line, not the next field
            QTest::keyClicks(f->txtObs, QStringLiteral("finales"));
            f->cmdAceptar->click();
        });
        QTest::mouseClick(list.w.cmdEditar, Qt::LeftButton);
        QVERIFY(edit.ran());
        QCOMPARE(shown, QStringLiteral("Modificando 3ª|20/06/2027|"));
        QCOMPARE(Rows("SELECT Fec, Obs FROM tblEvaluaciones WHERE Id = 3"), QStringList{"2027-06-20|notas\nfinales"});
        QCOMPARE(list.w.mshDatos->currentRow(), 2);
        // After the reload the current cell is column 1 of the edited row, and only that one cell
        // is selected.
        QCOMPARE(list.w.mshDatos->currentColumn(), 1);
        QCOMPARE(list.w.mshDatos->selectedItems().size(), 1);

        ClickCell(list.w.mshDatos, 1, 1);
        QTest::mouseClick(list.w.cmdBorrar, Qt::LeftButton);
        // The evaluations question has its own wording, compared exactly.
        QCOMPARE(list.log.texts(), QStringList{"Está seguro de eliminar la evaluación de\r\n2ª?"});
        QCOMPARE(Rows("SELECT Id FROM tblEvaluaciones"), QStringList({"1", "3"}));
    }

    // ---- subjects: order by description ------------------------------------

    void subjectsInSpanishOrderAndFoundAtTheirNewPlace()
    {
        ListOnYear<frmMaterias> list;
        QVERIFY(list.year.ok());
        // Accents and letter case are mixed so that the list order can be checked against Spanish
        // collation, not raw code points.
        list.year.exec("INSERT INTO tblMaterias (Id, Des, Obs) VALUES (1, 'Matemáticas', NULL), (2, 'biología', NULL), "
                  "(3, 'Zoología', 'x'), (4, 'Álgebra', NULL)");
        list.log.answers = {QMessageBox::No};
        QVERIFY(list.open());
        QCOMPARE(ColumnTexts(list.w.mshDatos, 1), QStringList({"Álgebra", "biología", "Matemáticas", "Zoología"}));
        // Column 2 is present but hidden.
        QVERIFY(list.w.mshDatos->isColumnHidden(2));

        // The focus starts on "&Borrar": the space bar asks about the first row.
        QCOMPARE(FocusName(), QStringLiteral("cmdBorrar"));
        // With no row clicked the question names the first listed subject; the queued No keeps all
        // four rows.
        QTest::keyClick(list.w.cmdBorrar, Qt::Key_Space);
        QCOMPARE(list.log.texts(), QStringList{"Está seguro de elimiar la materia\r\nÁlgebra?"});
        QCOMPARE(Rows("SELECT COUNT(*) FROM tblMaterias"), QStringList{"4"});

        // Row 3 is "Zoología", key 3.
        ClickCell(list.w.mshDatos, 3, 1);
        int maxDes = 0, maxObs = 0;
        OnModal<frmMateriasFicha> edit([&](frmMateriasFicha *f) {
            maxDes = f->txtDes->maxLength();
            // Typing replaces the shown description, so "Arte" is what is saved.
            QTest::keyClicks(f->txtDes, QStringLiteral("Arte"));
            f->txtObs->setFocus();
            // Types 260 characters into a box that accepts 250, leaving 250.
            QTest::keyClicks(f->txtObs, QString(260, 'o'));
            maxObs = int(f->txtObs->text().size());
            f->cmdAceptar->click();
        });
        QTest::mouseClick(list.w.cmdEditar, Qt::LeftButton);
        QVERIFY(edit.ran());
        QCOMPARE(maxDes, 80);
        QCOMPARE(maxObs, 250);
        // The renamed subject moves to its place in the sorted list and becomes the current row
        // there, with one cell selected.
        QCOMPARE(ColumnTexts(list.w.mshDatos, 1), QStringList({"Álgebra", "Arte", "biología", "Matemáticas"}));
        QCOMPARE(list.w.mshDatos->currentRow(), 1);
        QCOMPARE(list.w.mshDatos->selectedItems().size(), 1);
        QCOMPARE(Rows("SELECT Des, length(Obs) FROM tblMaterias WHERE Id = 3"), QStringList{"Arte|250"});
    }

    // ---- the main window opens every list ----------------------------------

    void menuItemsOpenTheLists_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        // The action object names are matched exactly as the main window defines them.
        QTest::newRow("levels") << "mnuArquivosNiv" << "frmNiveles";
        QTest::newRow("courses") << "mnuArquivosCur" << "frmCursos";
        QTest::newRow("groups") << "mnuAquivosGru" << "frmGrupos";
        QTest::newRow("evaluations") << "mnuArquivosEval" << "frmEvaluaciones";
        QTest::newRow("subjects") << "mnuAquivosMat" << "frmMaterias";
        QTest::newRow("task types") << "mnuArquivosTipTar" << "frmTareasTipos";
    }
    void menuItemsOpenTheLists()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        // A fresh year database without a list fixture, since the main window opens the list
        // itself.
        TestYear year;
        QVERIFY(year.ok());
        frmPrincipal main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QAction *action = main.findChild<QAction *>(item);
        QVERIFY(action && action->isEnabled());
        QString opened;
        // Catches whichever Form opens modally and keeps its object name, which must be the
        // expected list.
        OnModal<Form> list([&](Form *w) { opened = w->objectName(); });
        action->trigger();
        QVERIFY(list.ran());
        QCOMPARE(opened, window);
    }
};

// Creates the application object and runs every private slot as a test.
QTEST_MAIN(TestCatalogs)
#include "tst_catalogs.moc"
