/*
 * Dialog that searches students by a typed fragment and returns the chosen student's key through
 * gCodigo. Each activation runs BuscarAlumnos with the box's text, keeps the rows in m_rs and
 * copies them into mshDatos behind a blank leading column, then formats the grid. The one
 * exception is an activation that follows cmdNuevo. Estado switches between the tutored-groups
 * search, which has two result columns, and the wider search, which has four. Enter or a
 * double-click in the grid chooses the current row.
 */
#include "students/frmAtopar.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/Globals.h"
#include "ui/OnEnter.h"
#include "students/Students.h"
#include "ui/Fields.h"
#include "ui/Grid.h"
#include "ui/Messages.h"

namespace {
// Display name built as surnames, comma, name. IFNULL turns a missing part into an empty string so
// the whole never becomes NULL: Ape 'Rey' with Nom NULL gives 'Rey, '. The same expression is both
// a selected column and the text the pattern is matched against.
const char *kAlumnoSql = "(IFNULL(tblAlumnos.Ape,'') || ', ' || IFNULL(tblAlumnos.Nom,''))";
} // namespace

ResultSet BuscarAlumnos(const QString &text, bool tutoria)
{
    const QString pattern = ContainsPattern(text);
    const QString alumno = QLatin1String(kAlumnoSql);
    // Tutoria mode lists only students whose group has a nonzero Tit, matches the pattern against
    // the name alone and returns two columns.
    if (tutoria)
        return Select(QStringLiteral("SELECT ") + alumno
                          + QStringLiteral(" AS Alumno, tblAlumnos.Id AS Codigo FROM tblAlumnos INNER JOIN tblGrupos "
                                           "ON tblAlumnos.Grupo = tblGrupos.Id WHERE tblGrupos.Tit <> 0 AND ")
                          + alumno + QStringLiteral(" LIKE ? ORDER BY tblAlumnos.Ape COLLATE ES, tblAlumnos.Nom COLLATE ES"),
                      {pattern});
    // The same pattern is bound three times, once per placeholder, so a row matches if its name,
    // e-mail or group label matches.
    return Select(QStringLiteral("SELECT ") + alumno + QStringLiteral(" AS Alumno, tblAlumnos.MailAlu AS MailAlu, ")
                      + QLatin1String(kGroupLabelSql) + QStringLiteral(" AS DesGrupo, tblAlumnos.Id AS Codigo")
                      + QLatin1String(kStudentGroupJoins) + QStringLiteral(" WHERE ") + alumno
                      + QStringLiteral(" LIKE ? OR tblAlumnos.MailAlu LIKE ? OR ") + QLatin1String(kGroupLabelSql)
                      + QStringLiteral(" LIKE ? ORDER BY tblAlumnos.Ape COLLATE ES, tblAlumnos.Nom COLLATE ES"),
                  {pattern, pattern, pattern});
}

frmAtopar::frmAtopar(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmAtopar"));
    // A fixed tool window: small caption bar, no minimise or maximise box.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(Twips(15588), Twips(8868));

    txtBuscar = new QLineEdit(this);
    txtBuscar->setObjectName(QStringLiteral("txtBuscar"));
    txtBuscar->setFixedHeight(Twips(456));
    SetNoFocusColour(txtBuscar);
    SetKeepCaret(txtBuscar);
    SetEnterKeepsKey(txtBuscar);
    connect(txtBuscar, &QLineEdit::returnPressed, this, [this] { Buscar(); });

    cmdNuevo = new QPushButton(QStringLiteral("&NUEVO"), this);
    cmdNuevo->setObjectName(QStringLiteral("cmdNuevo"));
    cmdNuevo->setFixedSize(Twips(2532), Twips(492));
    connect(cmdNuevo, &QPushButton::clicked, this, [this] {
        // Nothing to open yet: only the steps taken before a child window.
        setCursor(Qt::WaitCursor);
        // This flag is read by activate, which clears it and skips one refresh, so the next
        // activation keeps the current results.
        tag = QStringLiteral("A");
        unsetCursor();
    });

    mshDatos = new Grid(this);
    mshDatos->setObjectName(QStringLiteral("mshDatos"));
    OnEnter(mshDatos, [this] { Elegir(); });
    connect(mshDatos, &QTableWidget::cellDoubleClicked, this, [this] { Elegir(); });

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(Twips(120), Twips(120), Twips(96), Twips(96));
    v->setSpacing(Twips(100));
    auto *top = new QHBoxLayout;
    top->setSpacing(Twips(108));
    top->addWidget(txtBuscar, 1);
    top->addWidget(cmdNuevo, 0, Qt::AlignTop);
    v->addLayout(top);
    v->addWidget(mshDatos, 1);

    setTabOrder(txtBuscar, cmdNuevo);
    setTabOrder(cmdNuevo, mshDatos);
}

void frmAtopar::activate()
{
    // Consumes the cmdNuevo flag: this activation returns without searching, retitling or moving
    // focus.
    if (tag == QLatin1String("A")) {
        tag.clear();
        return;
    }
    mshDatos->InitMouseWheel();
    Buscar();
    if (Estado == QLatin1String("Alumnos") || tutoria()) {
        setWindowTitle(QStringLiteral("Buscar Alumno"));
        cmdNuevo->setText(QStringLiteral("&NUEVO ALUMNO"));
    }
    FormatearGrid();
    txtBuscar->setFocus();
}

void frmAtopar::Buscar()
{
    // A failed query leaves an empty result, so the grid is cleared instead of keeping the
    // previous rows.
    if (!RunDb(this, [this] { m_rs = BuscarAlumnos(txtBuscar->text(), tutoria()); }))
        m_rs = ResultSet();
    const bool t = tutoria();
    mshDatos->setUpdatesEnabled(false);
    // Grid column 0 is blank, so result column c lands in grid column c + 1. Two result columns
    // need 3 grid columns, and four need 5.
    mshDatos->setColumns(t ? 3 : 5);
    mshDatos->setDataRows(m_rs.size());
    for (int r = 0; r < m_rs.size(); ++r)
        for (int c = 0; c < m_rs.columns.size(); ++c)
            mshDatos->setText(r, c + 1, m_rs.value(r, c).toString());
    mshDatos->setUpdatesEnabled(true);
    FormatearGrid();
}

void frmAtopar::FormatearGrid()
{
    const bool t = tutoria();
    mshDatos->setUpdatesEnabled(false);
    if (t)
        mshDatos->setHeaders({QString(), QStringLiteral("ALUMNO"), QStringLiteral("Codigo")});
    else
        mshDatos->setHeaders({QString(), QStringLiteral("ALUMNO"), QStringLiteral("CORREO ELECTRÓNICO"),
                              QStringLiteral("GRUPO"), QStringLiteral("Codigo")});
    // Widths are in twips per grid column. Codigo gets 0, so the key stays in the grid without
    // being visible.
    const QList<int> widths = t ? QList<int>{500, 8000, 0} : QList<int>{500, 5000, 3000, 3000, 0};
    for (int c = 0; c < widths.size(); ++c)
        mshDatos->setColumnWidthTwips(c, widths.at(c));
    for (int c = 1; c < mshDatos->columnCount(); ++c) {
        mshDatos->setColumnAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
        if (auto *h = mshDatos->horizontalHeaderItem(c))
            h->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    mshDatos->applyZebra();
    // The first row is current, selected across its columns.
    if (!m_rs.isEmpty())
        mshDatos->selectRowQuietly(0, 1, t ? 2 : 4);
    mshDatos->setUpdatesEnabled(true);
}

void frmAtopar::Elegir()
{
    const int row = mshDatos->currentRow();
    // Returns when nothing can be chosen. The grid row is used directly as the m_rs row because
    // Buscar writes the rows in result order.
    if (m_rs.isEmpty() || row < 0 || row >= m_rs.size())
        return;
    // The key is read by column name from m_rs, not from the hidden grid cell.
    gCodigo = m_rs.value(row, QStringLiteral("Codigo")).toString();
    closeForm(QDialog::Accepted);
}
