/*
 * Dialog that imports a student file into one group chosen through three cascading lists. activate
 * loads the levels and resets the course and group lists to a single placeholder. Picking a level
 * loads its courses, and picking a course loads its groups. Each box is paired with a Row list in
 * the same order, with the placeholder at index 0 ahead of the rows. Importar checks that a file
 * and a group are chosen, reads the whole file, hands its bytes and the group's Id to
 * ImportarAlumnos, then reports completion and any skipped lines.
 */
#include "students/frmComunicacionRecibir.h"

#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "data/Database.h"
#include "students/StudentImport.h"
#include "ui/Choosers.h"
#include "ui/Messages.h"
#include "ui/PictureButton.h"

namespace {
// Used both as the label's text when no file is chosen and as the file dialog's caption. Importar
// treats a label holding this text as having no file.
const QString kNoFile = QStringLiteral("Archivo a importar");
} // namespace

frmComunicacionRecibir::frmComunicacionRecibir(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmComunicacionRecibir"));
    setWindowTitle(QStringLiteral("Importar datos de Alumnos"));
    setFixedSize(Twips(7590), Twips(3420));

    lblInfo = new QLabel(
        QStringLiteral("Seleccione el Nivel, Curso y Grupo que quiere importar y luego busque el archivo."), this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setWordWrap(true);

    auto combo = [this](const QString &name) {
        auto *c = new QComboBox(this);
        c->setObjectName(name);
        c->setFixedWidth(Twips(2292));
        return c;
    };
    cmbNiveis = combo(QStringLiteral("cmbNiveis"));
    cmbCursos = combo(QStringLiteral("cmbCursos"));
    cmbGrupos = combo(QStringLiteral("cmbGrupos"));

    lblArchivo = new QLabel(kNoFile, this);
    lblArchivo->setObjectName(QStringLiteral("lblArchivo"));
    lblArchivo->setFrameShape(QFrame::Panel);
    lblArchivo->setFrameShadow(QFrame::Sunken);
    lblArchivo->setFixedSize(Twips(7092), Twips(372));

    cmdBuscar = new PictureButton(QStringLiteral("cmdBuscar"), QStringLiteral("&Buscar Archivo"),
                                  QStringLiteral("buscar"), this);
    cmdImportar = new PictureButton(QStringLiteral("cmdImportar"), QStringLiteral("&Importar"),
                                    QStringLiteral("aceptar"), this);
    for (PictureButton *b : {cmdBuscar, cmdImportar})
        b->setFixedSize(Twips(2172), Twips(1095));

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(Twips(240), Twips(120), Twips(240), Twips(120));
    v->setSpacing(Twips(100));
    v->addWidget(lblInfo);
    auto *lists = new QGridLayout;
    lists->setHorizontalSpacing(Twips(108));
    lists->setVerticalSpacing(0);
    const QStringList captions{QStringLiteral("Nivel"), QStringLiteral("Curso"), QStringLiteral("Grupo")};
    const QList<QComboBox *> boxes{cmbNiveis, cmbCursos, cmbGrupos};
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(captions.at(i), this);
        label->setObjectName(QStringLiteral("Label1"));
        lists->addWidget(label, 0, i);
        lists->addWidget(boxes.at(i), 1, i);
    }
    // The empty fourth column takes the spare width, so the three lists stay packed to the left.
    lists->setColumnStretch(3, 1);
    v->addLayout(lists);
    v->addWidget(lblArchivo);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(Twips(108));
    buttons->addWidget(cmdBuscar);
    buttons->addWidget(cmdImportar);
    buttons->addStretch();
    v->addLayout(buttons);
    v->addStretch();

    // activated fires only on a user's choice, not when fill sets the index, so reloading one list
    // never cascades into the next.
    connect(cmbNiveis, &QComboBox::activated, this, [this] { cmbNiveis_Click(); });
    connect(cmbCursos, &QComboBox::activated, this, [this] { cmbCursos_Click(); });
    connect(cmbGrupos, &QComboBox::activated, this, [this] { cmbGrupos_Click(); });
    connect(cmdBuscar, &QAbstractButton::clicked, this, [this] { BuscarArchivo(); });
    connect(cmdImportar, &QAbstractButton::clicked, this, [this] { Importar(); });
}

void frmComunicacionRecibir::activate()
{
    CargarNiveis();
    // No level and no course chosen yet: each list holds only its first item.
    m_cursos.clear();
    cmbCursos->clear();
    cmbCursos->addItem(QStringLiteral("Sin datos"));
    cmbCursos->setCurrentIndex(0);
    m_grupos.clear();
    cmbGrupos->clear();
    cmbGrupos->addItem(QStringLiteral("Sin datos"));
    cmbGrupos->setCurrentIndex(0);
}

bool frmComunicacionRecibir::fill(QComboBox *box, QList<Row> &rows, const QString &sql, const QVariantList &values,
                                  const QString &first)
{
    QList<Row> loaded;
    // Rows are collected in a local list first, so a failed query leaves both the stored rows and
    // the box as they were. Column 0 is read as the Id and column 1 as the description.
    const bool ok = RunDb(this, [&] {
        for (const QVariantList &r : Select(sql, values).rows)
            loaded.append({r.at(0).toInt(), r.at(1).toString()});
    });
    if (!ok)
        return false;
    rows = loaded;
    box->clear();
    // With the placeholder at index 0, box item i + 1 shows rows[i].
    box->addItem(first);
    for (const Row &r : rows)
        box->addItem(r.des);
    box->setCurrentIndex(0);
    return true;
}

void frmComunicacionRecibir::CargarNiveis()
{
    fill(cmbNiveis, m_niveles, QStringLiteral("SELECT Id, Des FROM tblNiveles ORDER BY Id"), {},
         QStringLiteral("Sin Datos"));
}

void frmComunicacionRecibir::CargarCursos(int nivel)
{
    fill(cmbCursos, m_cursos, QStringLiteral("SELECT Id, Des FROM tblCursos WHERE IdNivel = ? ORDER BY Id"), {nivel},
         QStringLiteral("Sin datos"));
}

void frmComunicacionRecibir::CargarGrupos(int curso)
{
    fill(cmbGrupos, m_grupos, QStringLiteral("SELECT Id, Des FROM tblGrupos WHERE IdCurso = ? ORDER BY Id"), {curso},
         QStringLiteral("Sin datos"));
}

std::optional<int> frmComunicacionRecibir::chosenId(const QComboBox *box, const QList<Row> &rows)
{
    // The first item stands for none.
    if (box->currentIndex() <= 0)
        return std::nullopt;
    // The Id is found by matching the displayed text, not by index. With rows {(4,'1º'),(7,'2º')},
    // choosing '2º' yields 7. If descriptions repeat, the first match wins, and text with no match
    // gives no Id.
    const QString text = box->currentText();
    for (const Row &r : rows)
        if (r.des == text)
            return r.id;
    return std::nullopt;
}

// Choosing a level reloads only the course list. The group list keeps what the last chosen course
// loaded.
void frmComunicacionRecibir::cmbNiveis_Click()
{
    // No level found (the first item): the lists below keep their items.
    if (const std::optional<int> nivel = chosenId(cmbNiveis, m_niveles))
        CargarCursos(*nivel);
}

void frmComunicacionRecibir::cmbCursos_Click()
{
    if (const std::optional<int> curso = chosenId(cmbCursos, m_cursos))
        CargarGrupos(*curso);
}

void frmComunicacionRecibir::cmbGrupos_Click()
{
    // The chosen group is read from the list when importing.
}

void frmComunicacionRecibir::BuscarArchivo()
{
    // The dialog starts at the last chosen name and filters to .alu files, with an all-files
    // fallback. An empty return means it was cancelled.
    const QString chosen = ChooseFile(this, FileChoice::Open, kNoFile, m_dialogFile,
                                      QStringLiteral("Ficheiros alumnos (*.alu);;Todos (*)"));
    if (!chosen.isEmpty())
        m_dialogFile = chosen;
    // Cancelling shows the name the dialog held before (empty at first).
    lblArchivo->setText(m_dialogFile);
}

bool frmComunicacionRecibir::Importar()
{
    // The path is the label's text, so both an empty label (a first search that was cancelled) and
    // the placeholder text are refused.
    const QString path = lblArchivo->text();
    if (path.isEmpty() || path == kNoFile) {
        ShowNotice(this, QStringLiteral("Debe de seleccionar un archivo"));
        return false;
    }
    // Checked after the file. chosenId gives no value while the placeholder is current.
    const std::optional<int> grupo = chosenId(cmbGrupos, m_grupos);
    if (!grupo) {
        ShowNotice(this, QStringLiteral("Debe de seleccionar un grupo"));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowError(this, QStringLiteral("No se puede abrir el archivo %1: %2").arg(path, file.errorString()));
        return false;
    }
    const QByteArray bytes = file.readAll();
    // readAll has no failure result of its own, so the device error is checked after it.
    if (file.error() != QFileDevice::NoError) {
        ShowError(this, QStringLiteral("No se puede leer el archivo %1: %2").arg(path, file.errorString()));
        return false;
    }
    ImportResult result;
    // If the import fails inside RunDb, the method returns false without the completion notice.
    if (!RunDb(this, [&] { result = ImportarAlumnos(bytes, *grupo); }))
        return false;
    ShowNotice(this, QStringLiteral("Proceso Finalizado"));
    // Skipped lines get a second notice, shown after the completion notice.
    if (!result.skipped.isEmpty())
        ShowNotice(this, SkippedLinesText(result.skipped));
    return true;
}
