/*
 * Edits one activity row of tblTareasRubrica: number, weight, maximum, description and criteria.
 * The two helpers at the top parse the weight and the maximum, and the leave checks, ComprobaDatos
 * and both writes all use them, so all of them read the same value from the same text. activate
 * takes a new key or loads the row Id. m_quiet is shared between focusQuietly and the leave
 * checks, so focus moves made by code pass those checks.
 */
#include "marks/frmTareasRubricaActividad.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <cmath>

#include "data/Database.h"
#include "data/Funciones.h"
#include "data/Numbers.h"
#include "marks/RubricGrid.h"
#include "ui/Fields.h"
#include "ui/LeaveCheck.h"
#include "ui/MemoBox.h"
#include "ui/Messages.h"
#include "ui/PictureButton.h"

namespace {
// The maximum as a byte: the typed number rounded half to even; nothing when
// the text is not a number.
std::optional<double> roundedMax(const QString &text)
{
    // ParseDecimal gives nothing for text it cannot read. nearbyint in the default rounding mode
    // sends halves to the even neighbour: "2.5" gives 2, "3.5" gives 4 and "255.5" gives 256.
    const auto v = ParseDecimal(text);
    if (!v)
        return std::nullopt;
    return std::nearbyint(*v);
}

// The typed weight; nothing when the text is not a number that single
// precision holds.
std::optional<double> PesoActividad(const QString &text)
{
    const auto v = ParseDecimal(text);
    if (!v || !IsRubricWeight(*v))
        return std::nullopt;
    return v;
}
} // namespace

frmTareasRubricaActividad::frmTareasRubricaActividad(QWidget *parent)
    : RecordWindow(QStringLiteral("frmTareasRubricaActividad"), 1200, parent, QStringLiteral("Identificador"))
{
    setWindowTitle(QStringLiteral("Actividade"));
    txtNum = new QLineEdit(fraDatos);
    txtNum->setObjectName(QStringLiteral("txtNum"));
    txtNum->setMaxLength(5);
    txtNum->setFixedWidth(Twips(1200));
    txtPor = new QLineEdit(QStringLiteral("0"), fraDatos);
    txtPor->setObjectName(QStringLiteral("txtPor"));
    txtPor->setAlignment(Qt::AlignCenter);
    txtPor->setFixedWidth(Twips(1400));
    SetFieldRole(txtPor, FieldRole::Numeric);
    // The maximum keeps a typed "." (it reads as "," all the same).
    txtMax = new QLineEdit(QStringLiteral("0"), fraDatos);
    txtMax->setObjectName(QStringLiteral("txtMax"));
    txtMax->setAlignment(Qt::AlignCenter);
    txtMax->setFixedWidth(Twips(1400));
    txtDes = new MemoBox(QStringLiteral("txtDes"), 255, fraDatos);
    txtDes->setMinimumSize(Twips(7000), Twips(1200));
    txtCri = new MemoBox(QStringLiteral("txtCri"), 255, fraDatos);
    txtCri->setMinimumSize(Twips(7000), Twips(1200));
    SetNoFocusColour(txtCri);

    auto *lblNum = new QLabel(QStringLiteral("Número"), fraDatos);
    auto *lblPor = new QLabel(QStringLiteral("% Valoración"), fraDatos);
    auto *lblMax = new QLabel(QStringLiteral("Valor máximo"), fraDatos);
    datos->addWidget(lblId, 0, 0);
    datos->addWidget(txtId, 1, 0);
    datos->addWidget(lblNum, 0, 1);
    datos->addWidget(txtNum, 1, 1);
    datos->addWidget(lblPor, 0, 2);
    datos->addWidget(txtPor, 1, 2);
    datos->addWidget(lblMax, 0, 3);
    datos->addWidget(txtMax, 1, 3);
    datos->addWidget(new QLabel(QStringLiteral("Descripción:"), fraDatos), 2, 0, 1, 4);
    datos->addWidget(txtDes, 3, 0, 1, 4);
    datos->addWidget(new QLabel(QStringLiteral("Criterios de valoración:"), fraDatos), 4, 0, 1, 4);
    datos->addWidget(txtCri, 5, 0, 1, 4);
    datos->setColumnStretch(4, 1);

    // Each LeaveCheck runs its lambda when the focus leaves the box. A false result has already
    // shown its notice and sent the focus back.
    m_leavePor = new LeaveCheck(txtPor, [this] { return checkPor(); });
    m_leaveMax = new LeaveCheck(txtMax, [this] { return checkMax(); });
    // Leaving a refused box for "&Cancelar" closes the window unchecked.
    m_leavePor->exempt(cmdCancelar);
    m_leaveMax->exempt(cmdCancelar);

    finish({7800, 5400}, true, {txtId, txtNum, txtPor, txtMax, txtDes, txtCri, cmdAceptar, cmdCancelar});
}

void frmTareasRubricaActividad::activate()
{
    ConfiguraForm();
    // For a new activity the key is the next free Id of tblTareasRubrica, taken on opening.
    // Otherwise the row Id is read. Both run inside RunDb.
    RunDb(this, [this] {
        if (Estado == Nuevo)
            txtId->setText(QString::number(fNuevoCodigo(QStringLiteral("tblTareasRubrica"), QStringLiteral("Id"))));
        else
            CargarDatos();
    });
    // A new activity starts in the number box and an edited one in the description.
    focusQuietly(Estado == Nuevo ? static_cast<QWidget *>(txtNum) : txtDes);
}

void frmTareasRubricaActividad::CargarDatos()
{
    const ResultSet rs =
        Select(QStringLiteral("SELECT Id, Num, Por, Des, Max, Cri FROM tblTareasRubrica WHERE Id = ?"), {Id});
    // The key box is filled even when no row has that Id. The other boxes then keep what they
    // hold, which is "0" for the weight and the maximum.
    txtId->setText(QString::number(Id));
    if (rs.isEmpty())
        return;
    txtNum->setText(PlainText(rs.value(0, 1)));
    // Indices follow the SELECT list: 1 Num, 2 Por, 3 Des, 4 Max, 5 Cri. Only the weight goes
    // through FormatShort.
    txtPor->setText(FormatShort(rs.value(0, 2)));
    txtDes->setText(PlainText(rs.value(0, 3)));
    txtMax->setText(PlainText(rs.value(0, 4)));
    txtCri->setText(PlainText(rs.value(0, 5)));
}

bool frmTareasRubricaActividad::checkPor()
{
    // While m_quiet is set every leave passes, so a focus move made by code raises no notice.
    if (m_quiet || PesoActividad(txtPor->text()))
        return true;
    ShowNotice(this, QStringLiteral("Poña un nº correcto"));
    m_leavePor->takeFocusBack();
    return false;
}

bool frmTareasRubricaActividad::checkMax()
{
    if (m_quiet)
        return true;
    // The cases are tried in this order: unreadable text, then zero after rounding ("0.4" and
    // "-0.4" both give 0), then outside 0..255 ("255.5" rounds to 256). Any other value is
    // accepted.
    const auto max = roundedMax(txtMax->text());
    if (!max)
        ShowNotice(this, QStringLiteral("Poña un número correcto maior de cero"));
    else if (*max == 0)
        ShowNotice(this, QStringLiteral("Debe de poñer un nº maior de cero"));
    else if (*max < 0 || *max > 255)
        ShowNotice(this, QStringLiteral("Ponga un valor máximo de 0 a 255"));
    else
        return true;
    m_leaveMax->takeFocusBack();
    return false;
}

void frmTareasRubricaActividad::focusQuietly(QWidget *box)
{
    // The flag must be cleared after setFocus, or every later leave would pass unchecked.
    m_quiet = true;
    box->setFocus(Qt::OtherFocusReason);
    m_quiet = false;
}

bool frmTareasRubricaActividad::ComprobaDatos()
{
    // The checks run in the order number, weight, maximum and stop at the first wrong one. For the
    // number, only an empty box is refused.
    if (txtNum->text().isEmpty()) {
        ShowNotice(this, QStringLiteral("Ponga un número de actividade"));
        focusQuietly(txtNum);
        return false;
    }
    if (!PesoActividad(txtPor->text())) {
        ShowNotice(this, QStringLiteral("Ponga un % de valoración correcto"));
        // A refused weight is reset to "0". The quiet focus move keeps the leave check of the box
        // being left from adding a second notice.
        txtPor->setText(QStringLiteral("0"));
        focusQuietly(txtPor);
        return false;
    }
    const auto max = roundedMax(txtMax->text());
    if (!max || *max < 0 || *max > 255) {
        ShowNotice(this, QStringLiteral("Ponga un valor máximo de 0 a 255"));
        txtMax->setText(QStringLiteral("0"));
        focusQuietly(txtMax);
        return false;
    }
    return true;
}

void frmTareasRubricaActividad::GuardarNova()
{
    // Both dereferences assume ComprobaDatos has accepted the weight and the maximum. The maximum
    // is stored rounded, so "12.6" becomes 13.
    Execute(QStringLiteral("INSERT INTO tblTareasRubrica (Id, IdTarea, Num, Des, Por, Max, Cri) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {txtId->text().toInt(), IdTarea, txtNum->text(), txtDes->text(), *PesoActividad(txtPor->text()),
             int(*roundedMax(txtMax->text())), txtCri->text()});
}

void frmTareasRubricaActividad::GuardarCambios()
{
    // The values are the same as in the insert, keyed by the Id the window opened on. IdTarea and
    // the key box are not written.
    Execute(QStringLiteral("UPDATE tblTareasRubrica SET Num = ?, Por = ?, Des = ?, Max = ?, Cri = ? WHERE Id = ?"),
            {txtNum->text(), *PesoActividad(txtPor->text()), txtDes->text(), int(*roundedMax(txtMax->text())),
             txtCri->text(), Id});
}
