/*
 * A window that lists the tasks of one task type, matched by its name, that have rubric
 * activities, and copies a chosen task's activities onto task IdTarea. The list comes from the
 * current year's database or from another year's file opened read-only. activate lists the current
 * year. Typing another year in txtCurso and pressing Enter opens that year on a named connection,
 * kept in m_connection until a later listing replaces it or the window closes. A double-click or
 * Enter on the grid asks first, checks every source activity, and then inserts the copies under
 * IdTarea in one transaction.
 */
#include "marks/frmRubricas.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

#include "base/Globals.h"
#include "data/Database.h"
#include "data/Funciones.h"
#include "data/Numbers.h"
#include "marks/RubricGrid.h"
#include "ui/CatalogRecord.h"
#include "ui/Colors.h"
#include "ui/Fields.h"
#include "ui/Grid.h"
#include "ui/Messages.h"

namespace {
// The task joins both queries use: a task is listed only with its type,
// subject, group, course and level.
constexpr const char *kTaskJoins =
    " FROM ((((tblTareas INNER JOIN tblTareasTipos ON tblTareas.IdTip = tblTareasTipos.Id)"
    " INNER JOIN tblMaterias ON tblTareas.IdMat = tblMaterias.Id)"
    " INNER JOIN tblGrupos ON tblTareas.IdGru = tblGrupos.Id)"
    " INNER JOIN tblCursos ON tblGrupos.IdCurso = tblCursos.Id)"
    " INNER JOIN tblNiveles ON tblCursos.IdNivel = tblNiveles.Id";

// A counter that gives each opened year a connection name not used before in this run, for example
// "frmRubricas-1" and then "frmRubricas-2".
int g_connections = 0;

// A stored value read as a number; nothing for a text that is not one.
std::optional<double> StoredNumber(const QVariant &v)
{
    bool number = false;
    const double d = v.toDouble(&number);
    // The conversion flag decides the result: a text that does not convert gives nothing rather
    // than 0.
    return number ? std::optional<double>(d) : std::nullopt;
}

// A stored value as the message names it: numbers with the decimal comma.
QString StoredText(const QVariant &v)
{
    const auto d = StoredNumber(v);
    // 'g' with 15 significant digits keeps a value such as 255.5 whole, instead of rounding it to
    // six digits.
    return d ? ProgramLocale().toString(*d, 'g', 15) : PlainText(v);
}

// Why an activity of the source cannot be copied as it is (a weight or a
// maximum that its own record would refuse), or empty when it can.
// A null weight or maximum is copied as it is.
QString Refusal(const QVariantList &a)
{
    // The row holds Num, Des, Por, Max and Cri in the order CopiarRubrica selects them; the
    // message names the activity by its number and description.
    const QString activity = QStringLiteral("La actividad nº ") + PlainText(a.at(0)) + QStringLiteral(" (")
        + PlainText(a.at(1)) + QStringLiteral(")");
    const auto por = StoredNumber(a.at(2));
    // A non-null weight is refused when it is not a number or when IsRubricWeight rejects it. The
    // weight is checked before the maximum, so only the first problem is named.
    if (!a.at(2).isNull() && !(por && IsRubricWeight(*por)))
        return activity + QStringLiteral(" tiene un % de valoración incorrecto.");
    const auto max = StoredNumber(a.at(3));
    // For example, a stored maximum of 300 gives "... tiene un valor máximo de 300, fuera de 0 a
    // 255."
    if (!a.at(3).isNull() && !(max && IsRubricMaximum(*max)))
        return activity + QStringLiteral(" tiene un valor máximo de ") + StoredText(a.at(3))
            + QStringLiteral(", fuera de 0 a 255.");
    return {};
}
} // namespace

frmRubricas::frmRubricas(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmRubricas"));
    setWindowTitle(QStringLiteral("RÚBRICAS"));

    lblInfo = new QLabel(this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    // Autofill lets the Window colour that Redimensionar sets in the palette paint the label's
    // background.
    lblInfo->setAutoFillBackground(true);
    lblInfo->setFixedHeight(Twips(495));
    {
        QFont f = lblInfo->font();
        f.setBold(true);
        lblInfo->setFont(f);
    }
    lblCurso = new QLabel(QStringLiteral("Curso:"), this);
    lblCurso->setObjectName(QStringLiteral("lblCurso"));
    txtCurso = new QLineEdit(this);
    txtCurso->setObjectName(QStringLiteral("txtCurso"));
    txtCurso->setFixedWidth(Twips(1800));
    SetNoFocusColour(txtCurso);
    SetEnterKeepsKey(txtCurso);
    // The filter turns Enter in the year box into cursoIntroducido.
    txtCurso->installEventFilter(this);
    mshDatos = new Grid(this);
    mshDatos->setObjectName(QStringLiteral("mshDatos"));
    mshDatos->InitMouseWheel();
    // It also turns Enter on the grid into copiar.
    mshDatos->installEventFilter(this);

    auto *curso = new QHBoxLayout;
    curso->addWidget(lblCurso);
    curso->addWidget(txtCurso);
    curso->addStretch();
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(Twips(120), Twips(120), Twips(120), Twips(120));
    v->addWidget(lblInfo);
    v->addLayout(curso);
    v->addWidget(mshDatos, 1);

    connect(mshDatos, &QTableWidget::cellDoubleClicked, this, [this] { copiar(); });
    resize(Twips(11500), Twips(6000));
}

frmRubricas::~frmRubricas()
{
    // Here and in done the other year's connection is closed, so no named connection outlives the
    // window; cerrarOtroCurso does nothing when none is open.
    cerrarOtroCurso();
}

void frmRubricas::done(int result)
{
    cerrarOtroCurso();
    Form::done(result);
}

void frmRubricas::activate()
{
    if (consumeEditTag())
        return;
    lblInfo->setText(Cabecera);
    Redimensionar();
    // The year box starts at the current year, the year whose database CargarDatos receives next.
    txtCurso->setText(gAno);
    CargarDatos(gCn());
}

void frmRubricas::Redimensionar()
{
    QPalette p = lblInfo->palette();
    p.setColor(QPalette::Window, SecondColor());
    lblInfo->setPalette(p);
    // Column widths are set only when the grid has its six columns, which CargarDatos gives it
    // only when tasks were found.
    if (mshDatos->columnCount() < 6)
        return;
    const int w = mshDatos->width();
    // Column 0 holds the task Id that copiar reads and is given no width; column 1 holds the row
    // numbers.
    mshDatos->setColumnWidthTwips(0, 0);
    mshDatos->setColumnWidthTwips(1, 500);
    const double shares[] = {0.25, 0.3, 0.15, 0.2};
    // Columns 2 to 5 share the grid's pixel width at 25, 30, 15 and 20 %. A width of 800 gives
    // 200, 240, 120 and 160, and no column falls below 1.
    for (int c = 2; c <= 5; ++c)
        mshDatos->setColumnWidth(c, qMax(1, int(std::lround(shares[c - 2] * w))));
}

bool frmRubricas::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == txtCurso)
                cursoIntroducido();
            else if (watched == mshDatos)
                copiar();
            // Enter is consumed whichever watched object receives it, even when neither branch
            // applies.
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

bool frmRubricas::CargarDatos(const QSqlDatabase &db)
{
    ResultSet tipo;
    ResultSet tareas;
    const bool ok = RunDb(this, [&] {
        // The type is matched by its name, whatever its key in that year.
        tipo = Select(QStringLiteral("SELECT tblTareas.IdTip, tblTareasTipos.Des") + QLatin1String(kTaskJoins)
                          + QStringLiteral(" WHERE tblTareasTipos.Des = ? COLLATE NOCASEU ORDER BY tblTareas.Id LIMIT 1"),
                      {TipoTarea}, db);
        // With no task of that type name the key 0 is used, so only tasks whose IdTip is 0 can be
        // listed.
        const int idTip = tipo.isEmpty() ? 0 : tipo.value(0, 0).toInt();
        // The columns are Id, task, subject, "course level - group" and the evaluation name.
        // IFNULL keeps a missing part as a blank, because in SQLite || with a NULL makes the whole
        // text NULL. Only tasks with at least one rubric activity are listed.
        tareas = Select(QStringLiteral("SELECT tblTareas.Id, tblTareas.Des, tblMaterias.Des, ")
                            + QStringLiteral("IFNULL(tblCursos.Des, '') || ' ' || IFNULL(tblNiveles.Des, '') || ' - ' || "
                                             "IFNULL(tblGrupos.Des, ''), ")
                            + QStringLiteral("(SELECT tblEvaluaciones.Des FROM tblEvaluaciones "
                                             "WHERE tblEvaluaciones.Id = tblTareas.IdEva)")
                            + QLatin1String(kTaskJoins)
                            + QStringLiteral(" WHERE tblTareas.IdTip = ? AND EXISTS (SELECT 1 FROM tblTareasRubrica "
                                             "WHERE tblTareasRubrica.IdTarea = tblTareas.Id) ORDER BY tblTareas.Id"),
                        {idTip}, db);
    });
    // On failure nothing below runs, so the grid and the header keep the previous list.
    if (!ok)
        return false;
    // The header keeps its earlier text when that year has no task of the type.
    if (!tipo.isEmpty())
        lblInfo->setText(QStringLiteral("RÚBRICAS DE ") + tipo.value(0, 1).toString());
    mshDatos->setUpdatesEnabled(false);
    // Clearing to no columns first means an empty result leaves an empty grid, on which copiar and
    // Redimensionar do nothing.
    mshDatos->setColumns(0);
    if (!tareas.isEmpty()) {
        mshDatos->setColumns(6);
        mshDatos->setFixedColumns(2);
        mshDatos->setHeaders({QString(), QString(), QStringLiteral("Tarea"), QStringLiteral("Materia"),
                              QStringLiteral("Grupo"), QStringLiteral("Avaliación")});
        mshDatos->setDataRows(tareas.size());
        for (int r = 0; r < tareas.size(); ++r) {
            // The Id goes to column 0 and the four texts to columns 2 to 5, which leaves column 1
            // for numberRows.
            mshDatos->setText(r, 0, PlainText(tareas.value(r, 0)));
            for (int c = 1; c <= 4; ++c)
                mshDatos->setText(r, c + 1, PlainText(tareas.value(r, c)));
        }
        mshDatos->numberRows(1);
        for (int c = 2; c <= 5; ++c)
            AlignRubricColumn(mshDatos, c, Qt::AlignLeft | Qt::AlignVCenter);
        mshDatos->applyZebra(2);
        Redimensionar();
        // The first row's task column becomes current, so Enter can copy that task straight away.
        mshDatos->setCurrentCellQuietly(0, 2);
    }
    mshDatos->setUpdatesEnabled(true);
    return true;
}

bool frmRubricas::fExisteCurso(const QString &name) const
{
    // Only a plain folder name of the data folder names a year.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // For example, the name "2019" is accepted only when gRuta/2019/Xestion.mdb is a file.
    return QFileInfo(gRuta + QLatin1Char('/') + name + QStringLiteral("/Xestion.mdb")).isFile();
}

void frmRubricas::cursoIntroducido()
{
    const QString curso = txtCurso->text();
    // The current year is listed from gCn. The other year's connection is closed only after the
    // list has been replaced, so a failed listing keeps it.
    if (curso == gAno) {
        if (CargarDatos(gCn())) {
            cerrarOtroCurso();
            m_listedYear.clear();
        }
        return;
    }
    // A name that is not a year folder leaves the list and the connection as they are.
    if (!fExisteCurso(curso)) {
        ShowNotice(this, QStringLiteral("Esta curso non existe"));
        txtCurso->setFocus();
        return;
    }
    CargarMDBAnterior();
}

bool frmRubricas::CargarMDBAnterior()
{
    const QString curso = txtCurso->text();
    // A connection of its own, so the list shown keeps its year until the
    // new one is listed.
    const QString name = QStringLiteral("frmRubricas-%1").arg(++g_connections);
    QString error;
    const QSqlDatabase db = OpenDatabase(gRuta + QLatin1Char('/') + curso + QStringLiteral("/Xestion.mdb"), name,
                                         OpenMode::ReadOnly, &error);
    // An invalid handle means the file did not open; the list and the connection of the listed
    // year stay as they were.
    if (!db.isValid()) {
        ShowDbError(this, DbError(error));
        return false;
    }
    if (!CargarDatos(db)) {
        // The new connection is dropped when listing fails, so the old one stays in use for
        // copies.
        CloseDatabase(name);
        return false;
    }
    // The previous connection is closed only after the new list is shown, and only then replaced
    // by the new name and year.
    cerrarOtroCurso();
    m_connection = name;
    m_listedYear = curso;
    return true;
}

void frmRubricas::cerrarOtroCurso()
{
    if (m_connection.isEmpty())
        return;
    CloseDatabase(m_connection);
    m_connection.clear();
}

QSqlDatabase frmRubricas::listedDatabase() const
{
    // With no other connection the current database is read. Passing false to database() keeps it
    // from opening the connection again.
    return m_connection.isEmpty() ? gCn() : QSqlDatabase::database(m_connection, false);
}

void frmRubricas::copiar()
{
    const int row = mshDatos->currentRow();
    // No current row, or a grid without its six columns because no tasks are listed, means there
    // is nothing to copy.
    if (row < 0 || mshDatos->columnCount() < 6)
        return;
    if (!AskYesNo(this, QStringLiteral("Crear nova rúbrica?")))
        return;
    bool ok = false;
    // Column 0 holds the source task's Id; a text that is not a number stops the copy without a
    // word.
    const int source = mshDatos->text(row, 0).toInt(&ok);
    if (!ok)
        return;
    QString refusal;
    // A database error ends the copy here without a notice of its own. A refusal comes back as
    // text, and in that case nothing has been written.
    if (!RunDb(this, [&] { refusal = CopiarRubrica(source); }))
        return;
    if (!refusal.isEmpty()) {
        ShowNotice(this, refusal + QStringLiteral(" No se ha copiado ninguna actividad."));
        return;
    }
    ShowNotice(this, QStringLiteral("Proceso finalizado"));
}

QString frmRubricas::CopiarRubrica(int sourceTask)
{
    // Every source activity is read before the first is written: the task
    // may be its own source.
    const ResultSet rs = Select(QStringLiteral("SELECT Num, Des, Por, Max, Cri FROM tblTareasRubrica "
                                               "WHERE IdTarea = ? ORDER BY Id"),
                                {sourceTask}, listedDatabase());
    // An older year may hold what this program's record refuses (a maximum
    // of 300 would wrap in the marking): then nothing is copied.
    for (const QVariantList &a : rs.rows) {
        const QString refusal = Refusal(a);
        if (!refusal.isEmpty())
            return refusal;
    }
    // The transaction starts only after every row has passed Refusal, so a refused source leaves
    // no partial copy.
    Transaction tx;
    for (const QVariantList &a : rs.rows) {
        // Each copied activity gets a new Id of its own in tblTareasRubrica.
        const int id = fNuevoCodigo(QStringLiteral("tblTareasRubrica"), QStringLiteral("Id"));
        // An older year may keep the number as a number: it is copied as text.
        Execute(QStringLiteral("INSERT INTO tblTareasRubrica (Id, IdTarea, Num, Des, Por, Max, Cri) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {id, IdTarea, a.at(0).isNull() ? QVariant() : QVariant(a.at(0).toString()), a.at(1), a.at(2), a.at(3),
                 a.at(4)});
    }
    tx.commit();
    return {};
}
