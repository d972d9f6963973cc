/*
 * Builds and drives the folder chooser's three controls. Their signals all end in FijaCarpeta, the
 * one place that sets carpeta_, refills the subfolder list and raises AlCambiarCarpeta. Path
 * helpers split and join folders with '/', and PreparaCarpetaPropuesta checks a proposed path,
 * asking before it creates one.
 */
#include "comunes/ventanas/ListaCarpetas.h"

#include <QComboBox>
#include <QListWidget>
#include <QStyle>
#include <QToolButton>
#include <algorithm>
#include <vector>

#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

// "/datos/mapas/" is trimmed to "/datos/mapas" and gives "/datos"; "/datos" has its slash at 0 and
// gives "/"; a name without '/' comes back unchanged.
std::string CarpetaPadre(const std::string& carpeta) {
    const std::string c = defGeneral::QuitaBarraFinal(carpeta);
    const auto i = c.find_last_of('/');
    if (i == std::string::npos) return c;
    return i == 0 ? "/" : c.substr(0, i);
}

// The root is handled apart so that "/" and "x" give "/x" rather than "//x"; any other folder
// loses its trailing slash first.
std::string UneCarpeta(const std::string& carpeta, const std::string& nombre) {
    return carpeta == "/" ? "/" + nombre : defGeneral::QuitaBarraFinal(carpeta) + "/" + nombre;
}

ListaCarpetas::ListaCarpetas(QWidget* padre) {
    Drive1 = new QComboBox(padre);
    Drive1->setObjectName("Drive1");
    Dir1 = new QListWidget(padre);
    Dir1->setObjectName("Dir1");
    Image2 = new QToolButton(padre);
    Image2->setObjectName("Image2");
    Image2->setIcon(padre->style()->standardIcon(QStyle::SP_FileDialogToParent));
    Image2->setToolTip(QStringLiteral("Subir un nivel"));
    // Each lambda captures this, so this object must outlive the three controls whose signals call
    // it.
    QObject::connect(Drive1, &QComboBox::activated, Drive1, [this] { CambiaUnidad(); });
    QObject::connect(Dir1, &QListWidget::itemActivated, Dir1, [this](QListWidgetItem* i) {
        FijaCarpeta(UneCarpeta(carpeta_, i->text().toStdString()));
    });
    QObject::connect(Image2, &QToolButton::clicked, Image2, [this] { Subir(); });
}

void ListaCarpetas::LlenaUnidades(const std::string& ruta) {
    std::vector<std::string> unidades;
    // The candidates are taken in this order, with empty ones and repeats dropped, so the combo
    // holds one to three entries.
    for (const std::string& c : {sistema().CarpetaPersonal(), std::string("/"), defGeneral::UnidadDeRuta(ruta)})
        if (!c.empty() && std::find(unidades.begin(), unidades.end(), c) == unidades.end()) unidades.push_back(c);
    Drive1->clear();
    for (const std::string& u : unidades) Drive1->addItem(Q(u));
    Drive1->setCurrentText(Q(defGeneral::UnidadDeRuta(ruta.empty() ? sistema().CarpetaPersonal() : ruta)));
}

std::string ListaCarpetas::Unidad() const { return defGeneral::QuitaBlancos(Drive1->currentText().toStdString()); }

void ListaCarpetas::CambiaUnidad() {
    const std::string u = Unidad();
    if (u.empty()) return;
    // Staying on the same volume keeps the current folder; AlCambiarUnidad runs in both cases.
    if (carpeta_.empty() || defGeneral::UnidadDeRuta(carpeta_) != u) FijaCarpeta(u);
    if (AlCambiarUnidad) AlCambiarUnidad();
}

void ListaCarpetas::FijaCarpeta(const std::string& carpeta) {
    carpeta_ = carpeta.empty() ? "/" : carpeta;
    Dir1->clear();
    std::vector<std::string> nombres;
    if (archivos().Lista(carpeta_, nombres)) {
        // A successful read clears the remembered failure, so a later failure of that same folder
        // is told again.
        sinLeer_.clear();
        for (const std::string& n : nombres)
            if (!n.empty() && n[0] != '.' && archivos().Estado(UneCarpeta(carpeta_, n)).EsCarpeta())
                Dir1->addItem(Q(n));
    } else if (carpeta_ != sinLeer_) {
        // An empty list would read as a folder without subfolders: say why
        // it is empty, once for the same folder.
        sinLeer_ = carpeta_;
        avisos().Mensaje("No se puede leer la carpeta " + carpeta_ + "\nElija otra carpeta.", vbExclamation,
                         TituloError);
    }
    if (AlCambiarCarpeta) AlCambiarCarpeta();
}

void ListaCarpetas::Subir() { FijaCarpeta(CarpetaPadre(carpeta_)); }

std::string ListaCarpetas::Seleccionada() const {
    std::string c = defGeneral::QuitaBlancos(carpeta_);
    // Only one trailing slash goes: "/" becomes "" and "/datos/" becomes "/datos".
    if (!c.empty() && c.back() == '/') c.pop_back();
    return c;
}

bool PreparaCarpetaPropuesta(const std::string& ruta, const std::string& titulo) {
    if (archivos().Estado(ruta).Existe()) {
        if (archivos().Estado(ruta).EsCarpeta()) return true;
        avisos().Mensaje("«" + ruta + "» es un archivo, no una carpeta.\nElija otra carpeta.", vbExclamation,
                         titulo);
        return false;
    }
    // Reached only when nothing of that name exists; any answer but Yes returns false without
    // creating anything.
    if (avisos().Mensaje("La carpeta " + ruta + " no existe.\n¿Desea crearla nueva?", vbYesNo + vbQuestion,
                         titulo) != vbYes)
        return false;
    if (!archivos().CreaCarpeta(ruta)) {
        avisos().Mensaje("No se pudo crear la carpeta " + ruta + ".", vbExclamation, titulo);
        return false;
    }
    return true;
}
