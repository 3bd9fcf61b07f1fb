/*
 * Edits one incident row of tblIncidencias in a dialog. activate either takes a fresh key from
 * fNuevoCodigo for a new incident or loads the stored row through CargarDatos. BuscarAlumno turns
 * the student key box into the bold name label. It runs when the box is left, after the student
 * search, and again in Aceptar. That label doubles as the check that the student exists:
 * ComprobaDatos refuses it while it reads NO ENCONTRADO. Aceptar hands over to the base form's
 * AceptarFicha, and the INSERT and UPDATE overrides write every field back, with the resolved box
 * stored as 1 or 0.
 */
#include "tutoring/frmIncidenciasFicha.h"

#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <limits>

#include "base/Globals.h"
#include "data/Database.h"
#include "data/Funciones.h"
#include "data/Numbers.h"
#include "students/frmAtopar.h"
#include "ui/CatalogRecord.h"
#include "ui/Fields.h"
#include "ui/LeaveCheck.h"
#include "ui/Messages.h"
#include "ui/PictureButton.h"

namespace {
// Shared by BuscarAlumno, which shows it, and ComprobaDatos, which compares against it. It is
// already in capitals, so the upper-casing in BuscarAlumno leaves it equal.
const QString kNoEncontrado = QStringLiteral("NO ENCONTRADO");

// The key typed: a whole number (a half to the even digit) within a 32-bit key.
std::optional<qint32> KeyOf(const QString &text)
{
    const auto v = ParseWhole(text);
    // Out-of-range numbers count as no key: 3000000000 exceeds 2147483647 and yields nullopt, just
    // like text that is no whole number.
    if (!v || *v < std::numeric_limits<qint32>::min() || *v > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(*v);
}
} // namespace

frmIncidenciasFicha::frmIncidenciasFicha(QWidget *parent) : RecordForm(parent)
{
    setObjectName(QStringLiteral("frmIncidenciasFicha"));
    setWindowTitle(QStringLiteral("Incidencia"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);

    fraDatos = new QGroupBox(this);
    fraDatos->setObjectName(QStringLiteral("fraDatos"));
    txtIdAlu = new QLineEdit(fraDatos);
    txtIdAlu->setObjectName(QStringLiteral("txtIdAlu"));
    txtIdAlu->setFixedWidth(Twips(1200));
    lblAlumno = new QLabel(QStringLiteral("ALUMNO"), fraDatos);
    lblAlumno->setObjectName(QStringLiteral("lblAlumno"));
    QFont bold = lblAlumno->font();
    bold.setBold(true);
    lblAlumno->setFont(bold);
    txtAsunto = new QLineEdit(fraDatos);
    txtAsunto->setObjectName(QStringLiteral("txtAsunto"));
    // The subject takes at most 100 characters.
    txtAsunto->setMaxLength(100);
    mskFecha = new QLineEdit(fraDatos);
    mskFecha->setObjectName(QStringLiteral("mskFecha"));
    mskFecha->setFixedWidth(Twips(1300));
    SetFieldRole(mskFecha, FieldRole::Date);
    txtHechos = new QPlainTextEdit(fraDatos);
    txtHechos->setObjectName(QStringLiteral("txtHechos"));
    // The facts wrap and scroll vertically, while the resolution keeps its lines unwrapped with a
    // permanent horizontal bar.
    txtHechos->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtResolucion = new QPlainTextEdit(fraDatos);
    txtResolucion->setObjectName(QStringLiteral("txtResolucion"));
    txtResolucion->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtResolucion->setLineWrapMode(QPlainTextEdit::NoWrap);
    for (QPlainTextEdit *memo : {txtHechos, txtResolucion}) {
        // Tab moves on to the next control instead of typing a tab character, so the tab order set
        // below also runs through the memos.
        memo->setTabChangesFocus(true);
        SetKeepCaret(memo); // the focus colour, nothing selected
    }
    chkListo = new QToolButton(fraDatos);
    chkListo->setObjectName(QStringLiteral("chkListo"));
    // A checkable tool button serves as the resolved tick box, with a picture over its caption.
    chkListo->setCheckable(true);
    chkListo->setFocusPolicy(Qt::StrongFocus);
    chkListo->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    chkListo->setIconSize(QSize(32, 32));
    chkListo->setFixedSize(Twips(1000), Twips(1000));
    chkListo->setText(QStringLiteral("Pendiente"));

    auto *g = new QGridLayout(fraDatos);
    g->setContentsMargins(Twips(120), Twips(60), Twips(120), Twips(120));
    g->setHorizontalSpacing(Twips(120));
    g->setVerticalSpacing(Twips(30));
    g->addWidget(new QLabel(QStringLiteral("Alumno"), fraDatos), 0, 0);
    g->addWidget(txtIdAlu, 1, 0);
    g->addWidget(lblAlumno, 1, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Asunto"), fraDatos), 2, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Fecha"), fraDatos), 2, 2);
    g->addWidget(txtAsunto, 3, 0, 1, 2);
    g->addWidget(mskFecha, 3, 2);
    g->addWidget(new QLabel(QStringLiteral("Hechos"), fraDatos), 4, 0, 1, 3);
    g->addWidget(txtHechos, 5, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Resolución"), fraDatos), 6, 0, 1, 3);
    g->addWidget(txtResolucion, 7, 0, 1, 3);
    g->addWidget(chkListo, 8, 0);
    g->setColumnStretch(1, 1);

    cmdBuscar = new PictureButton(QStringLiteral("cmdBuscar"), QStringLiteral("&Buscar alumno"), QStringLiteral("buscar"), this);
    cmdAceptar = new PictureButton(QStringLiteral("cmdAceptar"), QStringLiteral("&Aceptar"), QStringLiteral("aceptar"), this);
    cmdCancelar = new PictureButton(QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar"), QStringLiteral("cancelar"), this);
    for (PictureButton *b : {cmdBuscar, cmdAceptar, cmdCancelar})
        b->setFixedSize(Twips(1300), Twips(1000));
    cmdBuscar->setFixedWidth(Twips(2000)); // its caption whole
    setCancelButton(cmdCancelar);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(Twips(80));
    buttons->addWidget(cmdBuscar);
    buttons->addStretch();
    buttons->addWidget(cmdAceptar);
    buttons->addWidget(cmdCancelar);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(Twips(120), Twips(60), Twips(120), Twips(120));
    v->setSpacing(Twips(100));
    v->addWidget(fraDatos, 1);
    v->addLayout(buttons);
    resize(Twips(9600), Twips(8400));

    // Each control is chained to the next, from the student key through the memos and the tick box
    // to the three buttons.
    const QList<QWidget *> order = {txtIdAlu, txtAsunto, mskFecha, txtHechos, txtResolucion, chkListo,
                                    cmdBuscar, cmdAceptar, cmdCancelar};
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);

    // Leaving the key box looks the student up; it refuses nothing.
    new LeaveCheck(txtIdAlu, [this] {
        BuscarAlumno();
        return true;
    });
    // The subject cannot be left empty, except to cancel.
    m_leaveAsunto = new LeaveCheck(txtAsunto, [this] {
        if (!txtAsunto->text().isEmpty())
            return true;
        ShowNotice(this, QStringLiteral("Debe de indicar un asunto"));
        m_leaveAsunto->takeFocusBack();
        return false;
    });
    // Moving from an empty subject to Cancelar is not refused, so the dialog can still be closed.
    m_leaveAsunto->exempt(cmdCancelar);

    // clicked carries the new checked state, and PonerListo brings caption and picture in line
    // with it.
    connect(chkListo, &QAbstractButton::clicked, this, [this](bool checked) { PonerListo(checked); });
    connect(cmdBuscar, &QAbstractButton::clicked, this, [this] { Buscar(); });
    connect(cmdAceptar, &QAbstractButton::clicked, this, [this] { Aceptar(); });
    connect(cmdCancelar, &QAbstractButton::clicked, this, [this] { closeForm(QDialog::Rejected); });
}

void frmIncidenciasFicha::activate()
{
    // Back from its own student search: nothing is prepared again.
    if (consumeEditTag())
        return;
    ConfiguraForm();
    if (Estado == Nuevo) {
        // The key is taken as soon as the window opens. If the database call fails, nothing else
        // is prepared and the focus is not moved.
        if (!RunDb(this, [this] { Id = fNuevoCodigo(QStringLiteral("tblIncidencias"), QStringLiteral("Id")); }))
            return;
        // A new record starts with the placeholder label and as pending.
        lblAlumno->setText(QStringLiteral("ALUMNO"));
        PonerListo(false);
    } else {
        // A failed load is not handled apart here; the focus still goes to the key box.
        RunDb(this, [this] { CargarDatos(); });
    }
    txtIdAlu->setFocus(Qt::OtherFocusReason);
}

void frmIncidenciasFicha::CargarDatos()
{
    const ResultSet rs = Select(QStringLiteral("SELECT IdAlu, Asunto, Fec, Hechos, Resolucion, Listo "
                                               "FROM tblIncidencias WHERE Id = ?"),
                                {Id});
    // When the row no longer exists only the tick box is reset to pending; the other boxes keep
    // whatever they hold.
    if (rs.isEmpty()) {
        PonerListo(false);
        return;
    }
    txtIdAlu->setText(PlainText(rs.value(0, 0)));
    // setText does not pass through the leave check, so the student label is looked up here
    // explicitly.
    BuscarAlumno();
    txtAsunto->setText(PlainText(rs.value(0, 1)));
    mskFecha->setText(DateToText(rs.value(0, 2)));
    txtHechos->setPlainText(PlainText(rs.value(0, 3)));
    txtResolucion->setPlainText(PlainText(rs.value(0, 4)));
    // Any nonzero stored value counts as resolved.
    PonerListo(rs.value(0, 5).toInt() != 0);
}

void frmIncidenciasFicha::PonerListo(bool listo)
{
    chkListo->setChecked(listo);
    chkListo->setText(listo ? QStringLiteral("Listo") : QStringLiteral("Pendiente"));
    // The picture is read from the data folder each time; a missing or
    // unreadable file leaves the caption alone.
    const QPixmap picture(QDir(gRuta).filePath(listo ? QStringLiteral("Ico/Incidencias.gif")
                                                     : QStringLiteral("Ico/Alerta.gif")));
    chkListo->setIcon(picture.isNull() ? QIcon() : QIcon(picture));
    // Without a picture the caption is shown alone rather than under an empty icon space.
    chkListo->setToolButtonStyle(picture.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextUnderIcon);
}

void frmIncidenciasFicha::BuscarAlumno()
{
    const auto key = KeyOf(txtIdAlu->text());
    // Starts as NO ENCONTRADO, so a key that is not a valid 32-bit number leaves that label
    // without touching the database.
    QString label = kNoEncontrado;
    if (key)
        RunDb(this, [&] {
            label = fDescripcion(QStringLiteral("tblAlumnos"), QStringLiteral("Id"), QLatin1String(kApeComaNom), *key);
        });
    lblAlumno->setText(label.toUpper());
}

void frmIncidenciasFicha::Buscar()
{
    setCursor(Qt::WaitCursor);
    // The tag is what activate consumes on coming back from the search, so the values already
    // typed are not prepared again.
    tag = QStringLiteral("A");
    {
        // The search lives in its own scope so it is destroyed before its result is read from
        // gCodigo.
        frmAtopar search(this);
        search.Estado = QStringLiteral("Alumnos");
        OpenModal(this, &search);
    }
    // gCodigo holds the chosen key; empty means the search closed without a choice. It is cleared
    // after use so a later search does not pick up a stale key.
    if (!gCodigo.isEmpty()) {
        txtIdAlu->setText(gCodigo);
        gCodigo.clear();
        BuscarAlumno();
        // With the student settled, the focus moves on to the subject.
        txtAsunto->setFocus(Qt::OtherFocusReason);
    }
    unsetCursor();
}

bool frmIncidenciasFicha::ComprobaDatos()
{
    // Checks run in screen order: subject, student, then date. The first failure shows its notice
    // and puts the focus on its box.
    if (txtAsunto->text().isEmpty()) {
        ShowNotice(this, QStringLiteral("Ponga un asunto"));
        txtAsunto->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (lblAlumno->text() == kNoEncontrado) {
        ShowNotice(this, QStringLiteral("Indique un alumno que exista"));
        txtIdAlu->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // A date that is not a date is refused, not dropped without a word.
    const QString fecha = DateBoxText(mskFecha);
    // An empty date passes; only text that is present and fails to parse is refused.
    if (!fecha.isEmpty() && !ParseDate(fecha).isValid()) {
        ShowNotice(this, QStringLiteral("Ponga una fecha correcta"));
        mskFecha->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void frmIncidenciasFicha::Aceptar()
{
    // If leaving the subject box was just refused, its notice has already been shown and nothing
    // more happens.
    if (m_leaveAsunto->justRefused())
        return;
    // A key typed and accepted by the access key was never left: look it up.
    BuscarAlumno();
    AceptarFicha();
}

void frmIncidenciasFicha::GuardarNova()
{
    // The student key is dereferenced without a check, so it must be a valid number by the time
    // the row is saved; Listo is stored as 1 or 0.
    Execute(QStringLiteral("INSERT INTO tblIncidencias (Id, IdAlu, Asunto, Fec, Hechos, Resolucion, Listo) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {Id, *KeyOf(txtIdAlu->text()), txtAsunto->text(), TextToStoredDate(DateBoxText(mskFecha)),
             txtHechos->toPlainText(), txtResolucion->toPlainText(), chkListo->isChecked() ? 1 : 0});
}

void frmIncidenciasFicha::GuardarCambios()
{
    // Same columns as the insert, with Id last for the WHERE clause.
    Execute(QStringLiteral("UPDATE tblIncidencias SET IdAlu = ?, Asunto = ?, Fec = ?, Hechos = ?, Resolucion = ?, "
                           "Listo = ? WHERE Id = ?"),
            {*KeyOf(txtIdAlu->text()), txtAsunto->text(), TextToStoredDate(DateBoxText(mskFecha)),
             txtHechos->toPlainText(), txtResolucion->toPlainText(), chkListo->isChecked() ? 1 : 0, Id});
}
