/*
 * Edits one meeting record in a dialog. The constructor builds the date, student, state flags and
 * text fields, wires the buttons and guards the date box with a leave check. On activation, a new
 * meeting gets today's date and an existing one is read by Id; either way the student given by
 * IdAlu is then shown. The student search runs as a modal child and hands its pick back through
 * gCodigo. Aceptar passes to AceptarFicha, and ComprobaDatos, GuardarNova and GuardarCambios are
 * the record form's overrides for checking, inserting under a fresh key in a transaction, and
 * updating by Id.
 */
#include "tutoring/frmTutoriaCitasDetalle.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "base/Globals.h"
#include "data/Clock.h"
#include "data/Database.h"
#include "data/Funciones.h"
#include "data/Numbers.h"
#include "students/frmAtopar.h"
#include "tutoring/Meetings.h"
#include "ui/CatalogRecord.h"
#include "ui/Fields.h"
#include "ui/LeaveCheck.h"
#include "ui/Messages.h"
#include "ui/PictureButton.h"

namespace {
// The same message is used by the leave check and by ComprobaDatos, so a bad date reads the same
// whichever way it is caught.
const QString kFechaMal = QStringLiteral("Ponga una fecha correcta");

// Builds a multi-line box in which Tab moves the focus instead of inserting a tab, so the
// constructor's tab order also runs through the two memos. Its vertical scroll bar is always
// shown.
QPlainTextEdit *memo(const char *name, QWidget *parent)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setTabChangesFocus(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SetCaretAtEnd(box);
    return box;
}
} // namespace

frmTutoriaCitasDetalle::frmTutoriaCitasDetalle(QWidget *parent) : RecordForm(parent)
{
    setObjectName(QStringLiteral("frmTutoriaCitasDetalle"));
    setWindowTitle(QStringLiteral("Detalle de cita"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setSizeGripEnabled(true);
    resize(Twips(10500), Twips(8400));

    fraDatos = new QGroupBox(this);
    fraDatos->setObjectName(QStringLiteral("fraDatos"));

    mskFec = new QLineEdit(fraDatos);
    mskFec->setObjectName(QStringLiteral("mskFec"));
    mskFec->setFixedWidth(Twips(1300));
    SetFieldRole(mskFec, FieldRole::Date);
    SetKeepMask(mskFec, KeepMask::Always);

    cmdBuscarAlumno = new PictureButton(QStringLiteral("cmdBuscarAlumno"), QStringLiteral("A&lumno"),
                                        QStringLiteral("alumnos"), fraDatos);
    cmdBuscarAlumno->setFixedSize(Twips(1000), Twips(1000));
    lblAlumno = new QLabel(fraDatos);
    lblAlumno->setObjectName(QStringLiteral("lblAlumno"));
    // The bold font starts from the label's own font, so only the weight changes.
    QFont bold = lblAlumno->font();
    bold.setBold(true);
    lblAlumno->setFont(bold);
    lblPais = new QLabel(fraDatos);
    lblPais->setObjectName(QStringLiteral("lblPais"));
    chkListo = new QCheckBox(QStringLiteral("LISTO"), fraDatos);
    chkListo->setObjectName(QStringLiteral("chkListo"));
    chkPro = new QCheckBox(QStringLiteral("PROCESO"), fraDatos);
    chkPro->setObjectName(QStringLiteral("chkPro"));
    auto *lnaSeparacion = new QFrame(fraDatos);
    lnaSeparacion->setObjectName(QStringLiteral("lnaSeparacion"));
    lnaSeparacion->setFrameShape(QFrame::HLine);

    txtDes = new QLineEdit(fraDatos);
    txtDes->setObjectName(QStringLiteral("txtDes"));
    txtDes->setMaxLength(200);
    SetCaretAtEnd(txtDes);
    txtAsu = memo("txtAsu", fraDatos);
    txtRes = memo("txtRes", fraDatos);

    // Column 0 holds the date, column 1 the student and parents, column 2 the search button and
    // column 3 the flags; rows 0–1 form the top band, row 2 the separator, and label/field pairs
    // follow. The stretches give extra width to the student labels and extra height to the two
    // memos in a 3:4 ratio.
    auto *g = new QGridLayout(fraDatos);
    g->setContentsMargins(Twips(120), Twips(60), Twips(120), Twips(120));
    g->setHorizontalSpacing(Twips(120));
    g->setVerticalSpacing(Twips(30));
    auto *fecha = new QVBoxLayout;
    fecha->setSpacing(0);
    fecha->addWidget(new QLabel(QStringLiteral("FECHA"), fraDatos));
    fecha->addWidget(mskFec);
    fecha->addStretch();
    g->addLayout(fecha, 0, 0, 2, 1);
    g->addWidget(lblAlumno, 0, 1);
    g->addWidget(lblPais, 1, 1);
    g->addWidget(cmdBuscarAlumno, 0, 2, 2, 1);
    auto *flags = new QVBoxLayout;
    flags->addWidget(chkListo);
    flags->addWidget(chkPro);
    flags->addStretch();
    g->addLayout(flags, 0, 3, 2, 1);
    g->addWidget(lnaSeparacion, 2, 0, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("DESCRIPCIÓN"), fraDatos), 3, 0, 1, 4);
    g->addWidget(txtDes, 4, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("ASUNTO"), fraDatos), 5, 0, 1, 4);
    g->addWidget(txtAsu, 6, 0, 1, 4);
    auto *lblRes = new QLabel(QStringLiteral("RESOLUCIÓN"), fraDatos);
    lblRes->setObjectName(QStringLiteral("lblRes"));
    g->addWidget(lblRes, 7, 0, 1, 4);
    g->addWidget(txtRes, 8, 0, 1, 4);
    g->setColumnStretch(1, 1);
    g->setRowStretch(6, 3);
    g->setRowStretch(8, 4);

    cmdAceptar = new PictureButton(QStringLiteral("cmdAceptar"), QStringLiteral("&Aceptar"), QStringLiteral("aceptar"), this);
    cmdCancelar = new PictureButton(QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar"), QStringLiteral("cancelar"), this);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(Twips(80));
    buttons->addWidget(cmdAceptar);
    buttons->addWidget(cmdCancelar);
    buttons->addStretch();
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(Twips(250), Twips(120), Twips(250), Twips(120));
    v->setSpacing(Twips(50));
    v->addWidget(fraDatos, 1);
    v->addLayout(buttons);

    // Each step links one widget to the next, so the loop stops one short of the end; the nine
    // widgets give eight links.
    const QList<QWidget *> order = {mskFec, cmdBuscarAlumno, chkListo, chkPro, txtDes, txtAsu, txtRes, cmdAceptar, cmdCancelar};
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);

    // The date box cannot be left without a date; leaving for "&Cancelar"
    // is not checked, so a wrong date never keeps the window from closing.
    m_leaveFec = new LeaveCheck(mskFec, [this] { return fechaCorrecta(); });
    m_leaveFec->exempt(cmdCancelar);

    connect(cmdBuscarAlumno, &QAbstractButton::clicked, this, [this] { BuscarAlumno(); });
    connect(cmdAceptar, &QAbstractButton::clicked, this, [this] { Aceptar(); });
    // Cancel closes the dialog as Rejected without checking or saving anything.
    connect(cmdCancelar, &QAbstractButton::clicked, this, [this] { closeForm(QDialog::Rejected); });
    // Esc does nothing here; the Close command still closes without saving.
    setEscapeAction([] {});
}

void frmTutoriaCitasDetalle::activate()
{
    // Back from its own student search: what was typed stays.
    if (consumeEditTag())
        return;
    // A new meeting starts on today's date, written as day/month/four-digit year, which is the
    // form the date box is checked against.
    if (Estado == Nuevo) {
        mskFec->setText(Today().toString(QStringLiteral("dd/MM/yyyy")));
    } else if (!RunDb(this, [this] { CargarDatos(); })) {
        return;
    }
    mskFec->setFocus(Qt::OtherFocusReason);
    // The student is loaded for new and existing meetings alike; for a new one IdAlu is whatever
    // the opener set.
    RunDb(this, [this] { CargarAlumno(IdAlu); });
}

// Reads the meeting by Id, taking columns by position (0 Fec through 5 Proceso). If no row comes
// back, every field keeps its current content. Any non-zero flag value counts as checked.
void frmTutoriaCitasDetalle::CargarDatos()
{
    const ResultSet rs = Select(QStringLiteral("SELECT Fec, Des, Asu, Res, Listo, Proceso FROM tblTutoriaCitas "
                                               "WHERE Id = ?"),
                                {Id});
    if (rs.isEmpty())
        return;
    mskFec->setText(DateToText(rs.value(0, 0)));
    txtDes->setText(PlainText(rs.value(0, 1)));
    txtAsu->setPlainText(PlainText(rs.value(0, 2)));
    txtRes->setPlainText(PlainText(rs.value(0, 3)));
    chkListo->setChecked(rs.value(0, 4).toInt() != 0);
    chkPro->setChecked(rs.value(0, 5).toInt() != 0);
}

void frmTutoriaCitasDetalle::CargarAlumno(qint32 idAlu)
{
    const ResultSet rs = AlumnoCita(idAlu);
    // With no student row, both labels are cleared so the previous student's name and phones do
    // not remain.
    if (rs.isEmpty()) {
        lblAlumno->clear();
        lblPais->clear();
        return;
    }
    // Fields are read by column name; the name is shown upper-cased as "Nom Ape", and lblPais
    // holds two lines: each parent followed by that parent's phone.
    auto t = [&rs](const char *field) { return PlainText(rs.value(0, QString::fromLatin1(field))); };
    lblAlumno->setText((t("Nom") + QLatin1Char(' ') + t("Ape")).toUpper());
    lblPais->setText(QStringLiteral("Nai: ") + t("Nai") + QLatin1Char(' ') + t("TelNai") + QLatin1Char('\n')
                     + QStringLiteral("Pai: ") + t("Pai") + QLatin1Char(' ') + t("TelPai"));
}

void frmTutoriaCitasDetalle::BuscarAlumno()
{
    setCursor(Qt::WaitCursor);
    tag = QStringLiteral("A");
    {
        // The search window lives in this block, so it is destroyed before its result is read.
        frmAtopar search(this);
        search.Estado = QStringLiteral("AlumnoTutoria");
        OpenModal(this, &search);
    }
    // An empty gCodigo means nothing was chosen. It is cleared after use so no later reader takes
    // the same pick again.
    if (!gCodigo.isEmpty()) {
        IdAlu = gCodigo.toInt();
        gCodigo.clear();
        RunDb(this, [this] { CargarAlumno(IdAlu); });
    }
    unsetCursor();
}

// Serves as the leave check of the date box: on a bad date it shows the notice and pulls the focus
// back into the box.
bool frmTutoriaCitasDetalle::fechaCorrecta()
{
    if (ParseDate(DateBoxText(mskFec)).isValid())
        return true;
    ShowNotice(this, kFechaMal);
    m_leaveFec->takeFocusBack();
    return false;
}

bool frmTutoriaCitasDetalle::ComprobaDatos()
{
    // "&Aceptar" pressed by its access key leaves the focus in the date box,
    // so its check runs here too.
    if (!ParseDate(DateBoxText(mskFec)).isValid()) {
        ShowNotice(this, kFechaMal);
        mskFec->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // The date is checked before the description, so when both are wrong only the date message
    // appears.
    if (txtDes->text().isEmpty()) {
        ShowNotice(this, QStringLiteral("Ponga una descripción"));
        txtDes->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void frmTutoriaCitasDetalle::Aceptar()
{
    // Nothing is done when the date box's leave check has just refused, so one press on a bad date
    // gives a single notice.
    if (!m_leaveFec->justRefused())
        AceptarFicha();
}

// The key is taken and the row inserted inside one transaction. Id is assigned only after the
// commit, so a failed insert leaves Id as it was. Flags are stored as 1 or 0, and the date is
// converted with TextToStoredDate.
void frmTutoriaCitasDetalle::GuardarNova()
{
    Transaction tx;
    const int id = fNuevoCodigo(QStringLiteral("tblTutoriaCitas"), QStringLiteral("Id"));
    Execute(QStringLiteral("INSERT INTO tblTutoriaCitas (Id, IdAlu, Fec, Des, Asu, Res, Listo, Proceso) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {id, IdAlu, TextToStoredDate(DateBoxText(mskFec)), txtDes->text(), txtAsu->toPlainText(),
             txtRes->toPlainText(), chkListo->isChecked() ? 1 : 0, chkPro->isChecked() ? 1 : 0});
    tx.commit();
    Id = id;
}

// Rewrites every column, IdAlu included, so a student chosen again with "A&lumno" moves the
// meeting to that student.
void frmTutoriaCitasDetalle::GuardarCambios()
{
    Execute(QStringLiteral("UPDATE tblTutoriaCitas SET IdAlu = ?, Fec = ?, Des = ?, Asu = ?, Res = ?, Listo = ?, "
                           "Proceso = ? WHERE Id = ?"),
            {IdAlu, TextToStoredDate(DateBoxText(mskFec)), txtDes->text(), txtAsu->toPlainText(),
             txtRes->toPlainText(), chkListo->isChecked() ? 1 : 0, chkPro->isChecked() ? 1 : 0, Id});
}
