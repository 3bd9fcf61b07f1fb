// Task types and their weights: the record windows' checks and rounding,
// the weights side that follows only the user's choices, and deletion.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QtTest>

#include "TestKit.h"
#include "TestYear.h"
#include "base/Globals.h"
#include "data/Database.h"
#include "masterdata/frmTareasTipos.h"
#include "masterdata/frmTareasTiposFicha.h"
#include "masterdata/frmTareasTiposValores.h"
#include "ui/Grid.h"
#include "ui/Messages.h"

namespace {
// Looks a control up by object name among all descendants; when it is missing it logs the name and
// returns null, so a renamed control shows up by name in the test output.
template <class T>
T *child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QLatin1String(name));
    if (!c)
        qWarning("missing control %s", name);
    return c;
}

// Does nothing when the button is missing; otherwise click() emits the button's signals as a user
// click would.
void click(QWidget *w, const char *name)
{
    if (auto *b = child<QAbstractButton>(w, name))
        b->click();
}

// Sends real key events rather than calling setText, so the box's own key handling runs, including
// any change of the typed characters.
void typeInto(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->clear();
    QTest::keyClicks(box, text);
}

// The weights grid as "evaluation=value" lines.
QStringList weights(Grid *grid)
{
    // Column 2 holds the evaluation name and column 3 the value; column 0 is the hidden key, so it
    // is left out.
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out << grid->text(r, 2) + QLatin1Char('=') + grid->text(r, 3);
    return out;
}

// Takes the first value the query returns as an integer; the tests use it for COUNT(*) queries.
int count(const QString &sql)
{
    return SelectValue(sql).toInt();
}
} // namespace

// Each test builds its own year database and windows, so no state carries over from one test
// function to the next.
class TestTaskTypes : public QObject
{
    Q_OBJECT

private:
    // One level and course, two groups, two subjects (Álgebra sorts first
    // though its key is higher), two evaluations, two task types, and weights
    // spread over types, subjects and groups.
    static void seed(const TestYear &y)
    {
        // With these rows, type 1, subject 2 and group 1 have weights 60 for evaluation 1 and 70
        // for evaluation 2, plus 99 for the missing evaluation 9.
        y.exec(QStringLiteral("INSERT INTO tblNiveles VALUES (1, 'ESO')"));
        y.exec(QStringLiteral("INSERT INTO tblCursos VALUES (1, '1º', 1)"));
        y.exec(QStringLiteral("INSERT INTO tblGrupos (Id, Des, IdCurso) VALUES (1, 'A', 1), (2, 'B', 1)"));
        y.exec(QStringLiteral("INSERT INTO tblEvaluaciones (Id, Des) VALUES (1, '1ª'), (2, '2ª')"));
        y.exec(QStringLiteral("INSERT INTO tblMaterias (Id, Des) VALUES (1, 'Matemáticas'), (2, 'Álgebra')"));
        y.exec(QStringLiteral("INSERT INTO tblTareasTipos (Id, Des, Min, Max, Obs) VALUES "
                              "(1, 'Examen', 0, 10, 'escrito'), (2, 'Trabajo', 0, 5, NULL)"));
        // Id, type, evaluation, subject, group, value; evaluation 9 does not exist.
        y.exec(QStringLiteral("INSERT INTO tblTareasTiposValor VALUES "
                              "(1, 1, 2, 2, 1, 70), (2, 1, 1, 2, 1, 60), (3, 1, 1, 1, 1, 40), "
                              "(4, 1, 1, 2, 2, 55), (5, 2, 1, 2, 1, 45), (6, 1, 9, 2, 1, 99)"));
    }

    // The seeded year, every message recorded, and the task types window on
    // it once shown (a test may change the rows before).
    struct Seeded
    {
        // Members are built in declaration order: the year exists before the window and the
        // lookups, and the constructor body seeds it last. Tests that empty a table before show()
        // expect the window to read the database only when it is shown.
        TestYear year;
        MessageLog log;
        frmTareasTipos w;
        Grid *types = child<Grid>(&w, "mshDatos");
        Grid *values = child<Grid>(&w, "mshValor");
        Seeded()
        {
            if (year.ok())
                seed(year);
        }
    };

    // The weight record opened for a new weight of type 2, subject 1 and group 2.
    static void showNewWeight(frmTareasTiposValores &f)
    {
        // The tests use Estado 0 for a new record; Estado 1 together with Id opens an existing
        // one.
        f.Estado = 0;
        f.IdTareaTipo = 2;
        f.IdMat = 1;
        f.IdGrupo = 2;
        f.show();
    }

private Q_SLOTS:
    // Qt Test calls init before every test function, so each one starts with the same gColor.
    void init() { gColor = QStringLiteral("12632256"); }

    void typeRecordChecksAndRounding_data()
    {
        QTest::addColumn<QString>("des");
        QTest::addColumn<QString>("min");
        QTest::addColumn<QString>("max");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("focus");  // where the focus ends after a refusal
        QTest::addColumn<int>("storedMin");  // checked when nothing was refused

        const QStringList none;
        const QStringList number{QStringLiteral("Ponga un nº correcto")};
        // The expected minimums round halves to even: 7.5 gives 8, 6.5 gives 6 and 2.5 gives 2.
        QTest::newRow("point typed as comma, half up to even") << "Examen" << "7.5" << "10" << none << "" << 8;
        QTest::newRow("half down to even") << "Examen" << "6,5" << "10" << none << "" << 6;
        QTest::newRow("2,5 gives 2") << "Examen" << "2,5" << "10" << none << "" << 2;
        QTest::newRow("blanks around") << "Examen" << " 4 " << "10" << none << "" << 4;
        QTest::newRow("negative") << "Examen" << "-3" << "10" << none << "" << -3;
        QTest::newRow("blank description passes") << "   " << "0" << "0" << none << "" << 0;
        QTest::newRow("empty minimum") << "Examen" << "" << "10" << number << "txtMin" << 0;
        // "7.500" is read as seven and a half, so it is stored as 8 and not as 7500.
        QTest::newRow("point never groups thousands") << "Examen" << "7.500" << "10" << none << "" << 8;
        // 40000 is above 32767, the largest signed 16-bit value, so it is refused like an empty
        // minimum.
        QTest::newRow("beyond 16 bits") << "Examen" << "40000" << "10" << number << "txtMin" << 0;
        // Both faults are reported, in field order. The focus ends on the last field refused,
        // which is the maximum.
        QTest::newRow("no description, bad maximum")
            << "" << "0" << "x" << QStringList{QStringLiteral("Ponga una descripción"), QStringLiteral("Ponga un nº correcto")}
            << "txtMax" << 0;
    }
    void typeRecordChecksAndRounding()
    {
        QFETCH(QString, des);
        QFETCH(QString, min);
        QFETCH(QString, max);
        QFETCH(QStringList, messages);
        QFETCH(QString, focus);
        QFETCH(int, storedMin);
        TestYear year;
        QVERIFY2(year.ok(), qPrintable(year.error()));
        MessageLog log;

        frmTareasTiposFicha f;
        f.Estado = 0;
        f.show();
        auto *txtMin = child<QLineEdit>(&f, "txtMin");
        // On an empty table the new record proposes key 1, and the minimum starts at 0.
        QCOMPARE(child<QLineEdit>(&f, "txtId")->text(), QStringLiteral("1"));
        QCOMPARE(txtMin->text(), QStringLiteral("0"));
        typeInto(child<QLineEdit>(&f, "txtDes"), des);
        typeInto(txtMin, min);
        if (min == QLatin1String("7.5"))
            QCOMPARE(txtMin->text(), QStringLiteral("7,5"));
        typeInto(child<QLineEdit>(&f, "txtMax"), max);
        child<QPlainTextEdit>(&f, "txtObs")->setPlainText(QStringLiteral("línea 1\nlínea 2"));
        click(&f, "cmdAceptar");

        QCOMPARE(log.texts(), messages);
        // After a refusal the record stays open with the focus on the faulty field, and nothing
        // has been written.
        if (!messages.isEmpty()) {
            QVERIFY(f.isVisible());
            QCOMPARE(f.focusWidget()->objectName(), focus);
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tblTareasTipos")), 0);
            return;
        }
        QVERIFY(!f.isVisible());
        const ResultSet rs = Select(QStringLiteral("SELECT Id, Des, Min, Max, Obs FROM tblTareasTipos"));
        QCOMPARE(rs.size(), 1);
        QCOMPARE(rs.value(0, 0).toInt(), 1);
        QCOMPARE(rs.value(0, 1).toString(), des);
        QCOMPARE(rs.value(0, 2).toInt(), storedMin);
        // The maximum is only checked against the integer typed, because every accepted maximum in
        // the data is a whole number.
        QCOMPARE(rs.value(0, 3).toInt(), max.toInt());
        QCOMPARE(rs.value(0, 4).toString(), QStringLiteral("línea 1\nlínea 2"));
    }

    void weightsFollowOnlyUserMovesAndFiltrar()
    {
        Seeded s;
        QVERIFY(s.year.ok());
        s.w.show();
        QVERIFY(QTest::qWaitForWindowActive(&s.w));
        // The window is expected to give the focus to its "new" button once it is active.
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cmdNovo"));
        auto *subject = child<QComboBox>(&s.w, "cmbMateria");
        auto *group = child<QComboBox>(&s.w, "cmbGrupo");

        QCOMPARE(s.types->rowCount(), 2);
        QCOMPARE(s.types->currentRow(), 0);
        QCOMPARE(s.types->text(1, 0), QStringLiteral("2"));
        // Type 2 has no Obs in the seed, so its column 5 is empty.
        QCOMPARE(s.types->text(1, 5), QString());
        // The subjects list sorts by name, so Álgebra (key 2) comes first and is the initial
        // choice. The group shows course, level and group together.
        QCOMPARE(subject->currentText(), QStringLiteral("Álgebra"));
        QCOMPARE(subject->currentData().toInt(), 2);
        QCOMPARE(group->currentText(), QStringLiteral("1º ESO A"));
        QCOMPARE(group->currentData().toInt(), 1);
        // Nothing is listed on opening, and moves made by code list nothing.
        QCOMPARE(s.values->rowCount(), 0);
        QCOMPARE(s.values->columnCount(), 0);
        // Cell moves made in code must not fill the weights grid; only user input or the filter
        // button may.
        s.types->setCurrentCell(1, 1);
        s.types->setCurrentCell(0, 1);
        QCOMPARE(s.values->columnCount(), 0);

        // Type 1, subject 2, group 1 gives rows 2, 1 and 6 of the seed. Row 6 points at evaluation
        // 9, which does not exist, so only 60 and 70 are shown.
        click(&s.w, "cmdFiltrarValor");
        // Evaluation order; the weight of a missing evaluation is left out.
        QCOMPARE(weights(s.values), (QStringList{"1ª=60", "2ª=70"}));
        QCOMPARE(s.values->text(0, 0), QStringLiteral("2"));
        QVERIFY(s.values->isColumnHidden(0));
        // The row number is a fixed column: Home stays on the evaluation.
        QTest::keyClick(s.values, Qt::Key_Home);
        QCOMPARE(s.values->currentColumn(), 2);

        // Choosing another subject changes nothing until "&Filtrar".
        subject->setCurrentIndex(subject->findData(1));
        QCOMPARE(weights(s.values), (QStringList{"1ª=60", "2ª=70"}));
        click(&s.w, "cmdFiltrarValor");
        QCOMPARE(weights(s.values), (QStringList{"1ª=40"}));

        // The user's click on another type lists that type's weights.
        subject->setCurrentIndex(subject->findData(2));
        ClickCell(s.types, 1, 2);
        QCOMPARE(s.types->currentRow(), 1);
        QCOMPARE(weights(s.values), (QStringList{"1ª=45"}));
        // A user key move counts like a click and lists type 1 again with the current choices.
        QTest::keyClick(s.types, Qt::Key_Up);
        QCOMPARE(weights(s.values), (QStringList{"1ª=60", "2ª=70"}));

        // Index 1 is group B (key 2). Seed row 4 is its only type 1 and subject 2 weight, which is
        // 55.
        group->setCurrentIndex(1);
        QCOMPARE(weights(s.values), (QStringList{"1ª=60", "2ª=70"}));
        click(&s.w, "cmdFiltrarValor");
        QCOMPARE(weights(s.values), (QStringList{"1ª=55"}));
    }

    void wideningSharesTheWidth()
    {
        Seeded s;
        QVERIFY(s.year.ok());
        s.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s.w));
        s.w.resize(1400, 700);
        // The types grid takes 70 % of the outer width, the weights grid 28 %
        // less 300 twips, 50 twips further right; columns follow each grid.
        const int outer = s.w.frameGeometry().width();
        // QTRY_VERIFY retries until the layout has followed the resize. The checks below run on
        // the settled geometry and allow one pixel for rounding.
        QTRY_VERIFY(qAbs(s.types->width() - qRound(0.7 * outer)) <= 1);
        QVERIFY(qAbs(s.values->width() - (qRound(0.28 * outer) - 20)) <= 1);
        QCOMPARE(s.values->x() - (s.types->x() + s.types->width()), 4);
        // Column 2 takes a quarter of the types grid's width and column 5 takes 40 %.
        QVERIFY(qAbs(s.types->columnWidth(2) - qRound(0.25 * s.types->width())) <= 1);
        QVERIFY(qAbs(s.types->columnWidth(5) - qRound(0.4 * s.types->width())) <= 1);
        // The four weight buttons touch, from the weights grid's left edge.
        int left = s.values->x();
        // Each button must start exactly where the previous one ends.
        for (const char *name : {"cmdNovoValor", "cmdEditarValor", "cmdBorrarValor", "cmdFiltrarValor"}) {
            auto *b = child<QWidget>(&s.w, name);
            QCOMPARE(b->x(), left);
            left += b->width();
        }
    }

    void weightsSideNeedsTypeSubjectAndGroup_data()
    {
        QTest::addColumn<QString>("emptied");
        QTest::newRow("no task type") << "tblTareasTipos";
        QTest::newRow("no subject") << "tblMaterias";
        QTest::newRow("no group") << "tblGrupos";
    }
    void weightsSideNeedsTypeSubjectAndGroup()
    {
        QFETCH(QString, emptied);
        Seeded s;
        QVERIFY(s.year.ok());
        // The table is emptied before show(), so the window opens with that piece missing.
        s.year.exec(QStringLiteral("DELETE FROM ") + emptied);
        s.w.show();

        bool opened = false;
        // Any modal window that opens would block the clicks below; the 10 ms timer closes it and
        // records that it appeared.
        QTimer guard;
        QObject::connect(&guard, &QTimer::timeout, [&opened] {
            if (QWidget *m = QApplication::activeModalWidget()) {
                opened = true;
                m->close();
            }
        });
        guard.start(10);
        for (const char *button : {"cmdFiltrarValor", "cmdNovoValor", "cmdEditarValor", "cmdBorrarValor"})
            click(&s.w, button);
        // With no task type the types grid has no columns, and the type's own edit and delete
        // buttons must open nothing either.
        if (emptied == QLatin1String("tblTareasTipos")) {
                QCOMPARE(s.types->columnCount(), 0);
            click(&s.w, "cmdEditar");
            click(&s.w, "cmdBorrar");
        }
        guard.stop();
        QVERIFY(!opened);
        QVERIFY(s.log.messages.isEmpty());
        QCOMPARE(s.values->columnCount(), 0);
        // No button removed anything, so all six seeded weights remain.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tblTareasTiposValor")), 6);
    }

    void deletingATypeTakesItsWeights_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("no") << "no";
        QTest::newRow("yes") << "yes";
        QTest::newRow("database refuses") << "refused";
    }
    void deletingATypeTakesItsWeights()
    {
        QFETCH(QString, answer);
        Seeded s;
        QVERIFY(s.year.ok());
        // The trigger makes the database abort every delete on the types table with the message
        // 'tipo bloqueado', after any weights of the type have been deleted in the same step.
        if (answer == QLatin1String("refused"))
            s.year.exec(QStringLiteral("CREATE TRIGGER keepTypes BEFORE DELETE ON tblTareasTipos "
                                     "BEGIN SELECT RAISE(ABORT, 'tipo bloqueado'); END"));
        s.w.show();
        click(&s.w, "cmdFiltrarValor");

        // The message log answers the confirmation question: No for the "no" row and Yes for the
        // other two.
        s.log.answers = {answer == QLatin1String("no") ? QMessageBox::No : QMessageBox::Yes};
        click(&s.w, "cmdBorrar");
        QCOMPARE(s.log.texts().value(0), QStringLiteral("¿Borrar a Tarea Examen?"));

        if (answer == QLatin1String("yes")) {
            // Type 1 owns seed rows 1, 2, 3, 4 and 6. Only row 5, which belongs to type 2, is
            // left.
            QCOMPARE(s.log.texts(), (QStringList{"¿Borrar a Tarea Examen?", "PROCESO FINALIZADO"}));
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tblTareasTipos")), 1);
            // Every weight of the type goes, for every subject and group.
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tblTareasTiposValor WHERE IdTareaTip = 1")), 0);
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tblTareasTiposValor")), 1);
            QCOMPARE(s.types->rowCount(), 1);
            QCOMPARE(s.types->text(0, 2), QStringLiteral("Trabajo"));
            // After the reload the weights grid lists type 2 with subject 2 and group 1, which is
            // seed row 5.
            QCOMPARE(weights(s.values), (QStringList{"1ª=45"}));
            return;
        }
        if (answer == QLatin1String("refused")) {
            // The second message carries the database's own error text.
            QCOMPARE(s.log.messages.size(), 2);
            QVERIFY(s.log.texts().at(1).contains(QStringLiteral("tipo bloqueado")));
        } else {
            QCOMPARE(s.log.messages.size(), 1);
        }
        // Nothing changed: the weights deleted first were rolled back.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tblTareasTipos")), 2);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tblTareasTiposValor")), 6);
        QCOMPARE(s.types->rowCount(), 2);
        QCOMPARE(weights(s.values), (QStringList{"1ª=60", "2ª=70"}));
    }

    void editingATypeKeepsItsRow()
    {
        Seeded s;
        QVERIFY(s.year.ok());
        s.w.show();
        // Clicking type 2 makes it current; with subject 2 and group 1 it lists 45.
        ClickCell(s.types, 1, 1);
        QCOMPARE(weights(s.values), (QStringList{"1ª=45"}));

        QString caption;
        // The handler runs when the record dialog opens modally. It checks the loaded fields,
        // changes them and accepts, so the click below returns only after the dialog has closed.
        OnModal<QDialog> editType([&caption](QDialog *d) {
            caption = d->windowTitle();
            auto *des = d->findChild<QLineEdit *>(QStringLiteral("txtDes"));
            QCOMPARE(des->text(), QStringLiteral("Trabajo"));
            QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("txtMax"))->text(), QStringLiteral("5"));
            des->setText(QStringLiteral("Trabajo final"));
            typeInto(d->findChild<QLineEdit *>(QStringLiteral("txtMax")), QStringLiteral("7.5"));
            d->findChild<QAbstractButton *>(QStringLiteral("cmdAceptar"))->click();
        });
        click(&s.w, "cmdEditar");
        // The caption is expected exactly, trailing blank included.
        QCOMPARE(caption, QStringLiteral("Modificando Valor "));
        // Every field of the row is written back; the key stays.
        QCOMPARE(Select(QStringLiteral("SELECT Id, Des, Min, Max, Obs FROM tblTareasTipos WHERE Id = 2")).rows.value(0),
                 (QVariantList{2, QStringLiteral("Trabajo final"), 0, 8, QString()}));
        QCOMPARE(s.types->currentRow(), 1);
        QCOMPARE(s.types->currentColumn(), 1);
        QCOMPARE(s.types->text(1, 2), QStringLiteral("Trabajo final"));
        QCOMPARE(gFila, 2);
        QCOMPARE(weights(s.values), (QStringList{"1ª=45"}));
        QVERIFY(s.w.tag.isEmpty());

        // A new type: caption, and the whole window reloaded on return.
        child<QComboBox>(&s.w, "cmbMateria")->setCurrentIndex(1);
        OnModal<QDialog> newType([&caption](QDialog *d) {
            caption = d->windowTitle();
            // With two types present the new record proposes key 3.
            QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("txtId"))->text(), QStringLiteral("3"));
            d->findChild<QLineEdit *>(QStringLiteral("txtDes"))->setText(QStringLiteral("Oral"));
            d->findChild<QAbstractButton *>(QStringLiteral("cmdAceptar"))->click();
        });
        click(&s.w, "cmdNovo");
        QCOMPARE(caption, QStringLiteral("Nuevo tipo de tarea"));
        QCOMPARE(s.types->rowCount(), 3);
        QCOMPARE(s.types->currentRow(), 0);
        QCOMPARE(child<QComboBox>(&s.w, "cmbMateria")->currentIndex(), 0);
        // Row 1 was made current by the reload: the weights still show type 2.
        QCOMPARE(weights(s.values), (QStringList{"1ª=45"}));
    }

    void newAndEditedWeights()
    {
        Seeded s;
        QVERIFY(s.year.ok());
        s.w.show();
        click(&s.w, "cmdFiltrarValor");
        QCOMPARE(weights(s.values), (QStringList{"1ª=60", "2ª=70"}));

        // The subject chosen but not filtered is the one the new weight takes.
        auto *subject = child<QComboBox>(&s.w, "cmbMateria");
        // The subject is changed without filtering; the new weight must take it, while the type
        // and group stay at type 1 and group 1.
        subject->setCurrentIndex(subject->findData(1));
        QString caption;
        OnModal<QDialog> newWeight([&caption](QDialog *d) {
            caption = d->windowTitle();
            // Six weights are seeded, so the new one is proposed as key 7.
            QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("txtId"))->text(), QStringLiteral("7"));
            auto *eval = d->findChild<QComboBox *>(QStringLiteral("cmbAvaliacion"));
            QCOMPARE(eval->currentText(), QStringLiteral("1ª"));
            eval->setCurrentIndex(1);
            typeInto(d->findChild<QLineEdit *>(QStringLiteral("txtValor")), QStringLiteral("12.5"));
            d->findChild<QAbstractButton *>(QStringLiteral("cmdAceptar"))->click();
        });
        click(&s.w, "cmdNovoValor");
        QCOMPARE(caption, QStringLiteral("Valor Nuevo"));
        const ResultSet rs = Select(QStringLiteral("SELECT IdTareaTip, IdEval, IdMat, IdGrupo, Valor FROM tblTareasTiposValor WHERE Id = 7"));
        QCOMPARE(rs.size(), 1);
        // Index 1 of the evaluations is 2ª (key 2), and 12.5 is stored as 12 by half-to-even
        // rounding.
        QCOMPARE(rs.rows.at(0), (QVariantList{1, 2, 1, 1, 12}));
        // Saving relists the weights with subject 1: seed row 3 (40) and the new one.
        QCOMPARE(weights(s.values), (QStringList{"1ª=40", "2ª=12"}));

        // Editing the second row: value changed, that row current again.
        ClickCell(s.values, 1, 2);
        OnModal<QDialog> editWeight([&caption](QDialog *d) {
            caption = d->windowTitle();
            auto *eval = d->findChild<QComboBox *>(QStringLiteral("cmbAvaliacion"));
            QCOMPARE(eval->currentText(), QStringLiteral("2ª"));
            // Values above 100 are accepted, so 150 is stored as typed.
            typeInto(d->findChild<QLineEdit *>(QStringLiteral("txtValor")), QStringLiteral("150"));
            d->findChild<QAbstractButton *>(QStringLiteral("cmdAceptar"))->click();
        });
        click(&s.w, "cmdEditarValor");
        QCOMPARE(caption, QStringLiteral("Modificando Valor "));
        QCOMPARE(weights(s.values), (QStringList{"1ª=40", "2ª=150"}));
        QCOMPARE(s.values->currentRow(), 1);
        QCOMPARE(s.values->currentColumn(), 2);

        // Deleting a weight.
        s.log.answers = {QMessageBox::Yes};
        click(&s.w, "cmdBorrarValor");
        // The confirmation question quotes the value of the weight being deleted.
        QCOMPARE(s.log.texts(), (QStringList{"¿Borrar a valoración do 150?", "PROCESO FINALIZADO"}));
        QCOMPARE(weights(s.values), (QStringList{"1ª=40"}));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tblTareasTiposValor WHERE Id = 7")), 0);
    }

    void weightRecordValue_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("stored");
        // 12.5 goes down to 12 and 13.5 up to 14: halves round to the even neighbour.
        QTest::newRow("12,5 gives 12") << "12,5" << true << 12;
        QTest::newRow("13,5 gives 14") << "13,5" << true << 14;
        QTest::newRow("negative") << "-10" << true << -10;
        QTest::newRow("above 100") << "250" << true << 250;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("letters") << "abc" << false << 0;
        // 3000000000 is above 2147483647, the largest signed 32-bit value, so it is refused like
        // text.
        QTest::newRow("beyond 32 bits") << "3000000000" << false << 0;
    }
    void weightRecordValue()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(int, stored);
        TestYear year;
        QVERIFY(year.ok());
        seed(year);
        MessageLog log;
        frmTareasTiposValores f;
        showNewWeight(f);
        auto *value = child<QLineEdit>(&f, "txtValor");
        typeInto(value, typed);
        click(&f, "cmdAceptar");
        if (!accepted) {
            QCOMPARE(log.texts(), QStringList{QStringLiteral("Ponga un valor correcto")});
            // After a refusal the box is reset to 0 and keeps the focus, and no row is added.
            QCOMPARE(value->text(), QStringLiteral("0"));
            QCOMPARE(f.focusWidget(), value);
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tblTareasTiposValor")), 6);
            return;
        }
        const ResultSet rs = Select(QStringLiteral("SELECT IdTareaTip, IdEval, IdMat, IdGrupo, Valor FROM tblTareasTiposValor WHERE Id = 7"));
        QCOMPARE(rs.size(), 1);
        QCOMPARE(rs.rows.at(0), (QVariantList{2, 1, 1, 2, stored}));
    }

    void weightEditKeepsItsOwnEvaluation()
    {
        TestYear year;
        QVERIFY(year.ok());
        seed(year);
        MessageLog log;
        // Two evaluations with one name: the weight of the second, saved
        // untouched, stays on the second.
        year.exec(QStringLiteral("INSERT INTO tblEvaluaciones (Id, Des) VALUES (3, 'O''Final'), (4, 'O''Final')"));
        year.exec(QStringLiteral("UPDATE tblTareasTiposValor SET IdEval = 4 WHERE Id = 3"));
        frmTareasTiposValores f;
        f.Estado = 1;
        f.Id = 3;
        f.show();
        auto *eval = child<QComboBox>(&f, "cmbAvaliacion");
        // The combo must pick evaluation 4 by its key; matching by name would find evaluation 3
        // first.
        QCOMPARE(eval->currentData().toInt(), 4);
        QCOMPARE(eval->currentText(), QStringLiteral("O'Final"));
        QCOMPARE(child<QLineEdit>(&f, "txtValor")->text(), QStringLiteral("40"));
        click(&f, "cmdAceptar");
        const ResultSet rs = Select(QStringLiteral("SELECT IdTareaTip, IdEval, IdMat, IdGrupo, Valor FROM tblTareasTiposValor WHERE Id = 3"));
        // Saving untouched keeps every field, including the evaluation key 4.
        QCOMPARE(rs.rows.at(0), (QVariantList{1, 4, 1, 1, 40}));
    }

    void weightNeedsAnEvaluation()
    {
        TestYear year;
        QVERIFY(year.ok());
        seed(year);
        MessageLog log;
        // With no evaluations the combo has no current entry (index -1), and saving must be
        // refused before anything is written.
        year.exec(QStringLiteral("DELETE FROM tblEvaluaciones"));
        frmTareasTiposValores f;
        showNewWeight(f);
        QCOMPARE(child<QComboBox>(&f, "cmbAvaliacion")->currentIndex(), -1);
        click(&f, "cmdAceptar");
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Elija una evaluación")});
        QVERIFY(f.isVisible());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tblTareasTiposValor")), 6);
    }
};

// QTEST_MAIN builds the application object the widgets need and runs every private slot as a test.
// The moc include is needed because the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestTaskTypes)
#include "tst_tasktypes.moc"
