/*
 * Lists the reports of the type in Tipo and previews the one the user picks. kCatalogue is the
 * only table linking a type and list text to a template file. CargarListaInformes fills the list
 * from it on first activation, and VerInforme looks the chosen text up in the same table, so list
 * text and lookup always match. The caller must set Tipo, Titulo, Filtro and the nota values
 * before the first activation, because that is when they are read.
 */
#include "reports/frmInforme.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>

#include "base/Globals.h"
#include "reports/Printers.h"
#include "ui/PictureButton.h"

namespace {
// One row of the catalogue: the Tipo it belongs to, the text shown in the list, and the template
// file under gRuta's Informes folder.
struct CatalogueEntry
{
    const char *tipo;
    const char *item;
    const char *file;
};
// The reports each type offers, in the list's order.
constexpr CatalogueEntry kCatalogue[] = {
    {"Alumnos", "Global", "Alumnos.rpt"},
    {"Alumnos", "Por Grupos", "AlumnosGrupo.rpt"},
    {"Alumnos", "Ficha", "FichaAlumnos.rpt"},
    {"Alumnos", "Notas Finais", "NotasFinais.rpt"},
    {"NotasTarea", "Notas Alumno", "NotasTarea.rpt"},
};
// Must match the "Notas Finais" text in the catalogue; that report gets its own title and never
// takes a filter.
const QString kNotasFinais = QStringLiteral("Notas Finais");
} // namespace

frmInforme::frmInforme(QWidget *parent) : ReportWindow(ReportList, parent)
{
    setObjectName(QStringLiteral("frmInforme"));
    setWindowTitle(QStringLiteral("INFORME"));
    resize(Twips(14000), Twips(9000));

    auto *tipo = new QLabel(QStringLiteral("TIPO"), this);
    lstInforme = new QListWidget(this);
    lstInforme->setObjectName(QStringLiteral("lstInforme"));
    lstInforme->setFixedWidth(Twips(2292));

    auto *left = new QGridLayout;
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(tipo, 0, 0, 1, 2);
    left->addWidget(lstInforme, 1, 0, 1, 2);
    left->addWidget(pdfButton(), 2, 0);
    left->addWidget(printerButton(), 2, 1);
    left->setRowStretch(1, 1);

    auto *main = new QHBoxLayout(this);
    main->setContentsMargins(Twips(120), Twips(120), Twips(120), Twips(120));
    main->addLayout(left);
    main->addWidget(viewer(), 1);

    setTabOrder(lstInforme, pdfButton());
    setTabOrder(pdfButton(), printerButton());

    // A double-click can emit both signals, so the same report may be built twice.
    connect(lstInforme, &QListWidget::itemClicked, this, [this] { VerInforme(); });
    connect(lstInforme, &QListWidget::itemActivated, this, [this] { VerInforme(); });
}

void frmInforme::opened()
{
    CargarListaInformes();
}

void frmInforme::CargarListaInformes()
{
    lstInforme->clear();
    for (const CatalogueEntry &e : kCatalogue) {
        if (Tipo == QLatin1String(e.tipo))
            lstInforme->addItem(QString::fromUtf8(e.item));
    }
    // Leaving no row selected means nothing is previewed until the user chooses.
    lstInforme->setCurrentRow(-1);
}

void frmInforme::VerInforme()
{
    QListWidgetItem *current = lstInforme->currentItem();
    if (!current)
        return;
    const QString item = current->text();
    const CatalogueEntry *entry = nullptr;
    // The loop runs to the end without stopping; since no type and text pair repeats, the match it
    // keeps is the only one.
    for (const CatalogueEntry &e : kCatalogue) {
        if (Tipo == QLatin1String(e.tipo) && item == QString::fromUtf8(e.item))
            entry = &e;
    }
    if (!entry)
        return;
    // The entry points into the static table, so it stays valid when the builder runs; item is
    // captured by value.
    previewReport([this, entry, item] {
        auto report = std::make_unique<Report>(
            QDir(gRuta).filePath(QStringLiteral("Informes/") + QString::fromUtf8(entry->file)));
        const bool finais = item == kNotasFinais;
        const bool notasTarea = Tipo == QLatin1String("NotasTarea");
        report->setParameter(QStringLiteral("pEmpresa"), MainCaption());
        report->setParameter(QStringLiteral("pTitulo"), finais ? QStringLiteral("INFORME DE NOTAS FINAIS") : Titulo);
        // The grade thresholds are passed only to the task-marks report.
        if (notasTarea) {
            report->setParameter(QStringLiteral("pnotaIN"), notaIN);
            report->setParameter(QStringLiteral("pnotaSF"), notaSF);
            report->setParameter(QStringLiteral("pnotaBE"), notaBE);
            report->setParameter(QStringLiteral("pnotaNT"), notaNT);
            report->setParameter(QStringLiteral("pnotaSB"), notaSB);
        }
        report->setDatabaseLocation(gRutaBD);
        // NotasTarea always applies Filtro. Student reports apply it unless it is "Sin Filtro" or
        // the report is Notas Finais. Example: Alumnos, Global with "Sin Filtro" applies no
        // formula.
        if (notasTarea || (!finais && Filtro != QLatin1String("Sin Filtro")))
            report->setSelectionFormula(Filtro);
        report->run();
        return report;
    });
}
