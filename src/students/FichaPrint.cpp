/*
 * Builds the printed student record's data and copies it into the print database. FichaFromMarks
 * walks a loaded StudentMarks the way the record's grids are filled: each evaluation row, its task
 * types, and each type's marks. WriteFicha empties the work tables and writes the person, the
 * final marks, the evaluations, the types and the task details inside one transaction.
 * FillPrintDatabase checks that the file exists, opens it under a fresh connection name and runs
 * WriteFicha. Mark texts are stored with a decimal point, and empty cells are stored as empty
 * text.
 */
#include "students/FichaPrint.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include "base/Settings.h"
#include "data/Database.h"

namespace {
int g_pauseMs = 3000;

// A cell's text as stored: an empty cell is an empty text, never NULL (a
// null QString would be bound as NULL).
QString cellText(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// A cell's text with the decimal point the template reads.
QString dotted(const QString &text)
{
    QString t = cellText(text);
    // Only commas are replaced, so "6,25" becomes "6.25" and a text that already has a point is
    // kept as it is.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t;
}

// A mark cell where an empty cell stands for the number 0.
QVariant dottedOrZero(const QString &text)
{
    // The raw text is tested, so a null or empty text gives the integer 0, while a text of blanks
    // still goes through dotted.
    return text.isEmpty() ? QVariant(0) : QVariant(dotted(text));
}
} // namespace

int PrintPauseMs() { return g_pauseMs; }
void SetPrintPauseMs(int ms) { g_pauseMs = ms < 0 ? 0 : ms; }

QString PrintDatabasePath()
{
    return QDir(QDir(ProgramFolder()).filePath(QStringLiteral("Impresion"))).filePath(QStringLiteral("Impresion.mdb"));
}

FichaData FichaFromMarks(const StudentMarks &marks, const QList<FinalRow> &finals)
{
    // nom, grupo and mail are not set here, so they stay empty.
    FichaData d;
    d.idAlu = marks.idAlu();
    d.finals = finals;
    for (const EvalRow &e : marks.evalRows()) {
        FichaAval a;
        a.eval = e;
        for (const TypeRow &t : marks.types(e.idEva, e.idMat))
            a.types.append({t, marks.details(e.idEva, e.idMat, t.idTip)});
        d.avals.append(a);
    }
    return d;
}

void WriteFicha(const QSqlDatabase &db, const FichaData &data)
{
    // Every delete and insert runs under this one transaction, and if any Execute throws,
    // tx.commit() is never reached.
    Transaction tx(db);
    Execute(QStringLiteral("DELETE FROM tblFichaAlumno"), {}, db);
    Execute(QStringLiteral("INSERT INTO tblFichaAlumno (Id, Nom, Grupo, Mail) VALUES (?, ?, ?, ?)"),
            {data.idAlu, data.nom, data.grupo, data.mail}, db);

    Execute(QStringLiteral("DELETE FROM tblFichaNF"), {}, db);
    for (const FinalRow &f : data.finals)
        Execute(QStringLiteral("INSERT INTO tblFichaNF (IdAlu, Mat, Ptos, NM, NFO, NFE) VALUES (?, ?, ?, ?, ?, ?)"),
                {data.idAlu, f.mat, dotted(f.ptos), dotted(f.nota), dottedOrZero(f.nfo), dottedOrZero(f.nfe)}, db);

    Execute(QStringLiteral("DELETE FROM tblFichaAval"), {}, db);
    Execute(QStringLiteral("DELETE FROM tblFichaTareas"), {}, db);
    Execute(QStringLiteral("DELETE FROM tblFichaTareasDetalle"), {}, db);
    int nextTarea = 1; // the tables were just emptied: keys run 1, 2, 3 ... over the whole print
    for (const FichaAval &a : data.avals) {
        Execute(QStringLiteral("INSERT INTO tblFichaAval (Id, IdAval, DesAval, IdMat, DesMat, Ptos, Nota) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {data.idAlu, a.eval.idEva, a.eval.eval, a.eval.idMat, a.eval.mat, dotted(a.eval.ptos),
                 dottedOrZero(a.eval.nota)},
                db);
        for (const FichaTipo &t : a.types) {
            // One key is taken per type and reused for that type's detail rows, which is what
            // links tblFichaTareasDetalle to tblFichaTareas. For example, two evaluations with 2
            // and 3 types get keys 1-2 and 3-5.
            const int key = nextTarea++;
            Execute(QStringLiteral("INSERT INTO tblFichaTareas (Id, IdAval, IdMat, IdTipo, DesTipo, NM, Valor, Ptos) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                    {key, a.eval.idEva, a.eval.idMat, t.type.idTip, t.type.des, dotted(t.type.media),
                     dotted(t.type.valor), dotted(t.type.ptos)},
                    db);
            for (const DetailRow &r : t.details)
                Execute(QStringLiteral("INSERT INTO tblFichaTareasDetalle (IdTarea, DesTarea, Nota, Obs) VALUES (?, ?, ?, ?)"),
                        {key, r.tarea, dotted(r.nota), cellText(r.obs)}, db);
        }
    }
    tx.commit();
}

bool FillPrintDatabase(const FichaData &data, QString *error)
{
    const QString path = PrintDatabasePath();
    if (!QFileInfo(path).isFile()) {
        if (error)
            *error = QStringLiteral("No se encuentra la base de datos de impresión %1").arg(QDir::toNativeSeparators(path));
        return false;
    }
    // A unique name per call, so this connection never clashes with another named connection.
    const QString name = QStringLiteral("ficha-print-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool ok = false;
    {
        // The inner block ends db's lifetime before CloseDatabase runs, so no QSqlDatabase handle
        // to the connection is still alive at that point.
        QString openError;
        QSqlDatabase db = OpenDatabase(path, name, OpenMode::ReadWrite, &openError);
        if (!db.isValid()) {
            if (error)
                *error = openError;
            return false;
        }
        try {
            WriteFicha(db, data);
            ok = true;
        } catch (const DbError &e) {
            if (error)
                *error = e.message();
        }
    }
    CloseDatabase(name);
    return ok;
}
