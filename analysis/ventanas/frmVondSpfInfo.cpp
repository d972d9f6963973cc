/*
 * Shows a modal dialog for the parameters of the surfaces graphic report: the level to show, the
 * mark size, pseudonodes and hiding the cartography. The values live in Valores: Inicio loads
 * them, each control's handler writes its change back, and Final reads them out. Form_Load fills
 * the controls from Valores and runs after the constructor, valCopyRight and Inicio, so the latest
 * call decides what is shown.
 */
#include "analysis/ventanas/frmVondSpfInfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "comunes/ventanas/RotuloVariasLineas.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/FuentesAlias.h"

namespace {

QString Q(const std::string& t) { return QString::fromStdString(t); }
// Twips to pixels at 96 dpi.
QRect Caja(int izq, int arriba, int ancho, int alto) { return {izq / 15, arriba / 15, ancho / 15, alto / 15}; }

// Builds a font from the name returned by FuenteLocal, with a fractional point size and the given
// weight.
QFont Fuente(const std::string& nombre, double puntos, bool negrita) {
    QFont f(Q(FuenteLocal(nombre)));
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    return f;
}

}  // namespace

frmVondSpfInfo::frmVondSpfInfo(QWidget* padre) : QDialog(padre) {
    // 1500 twips wider than the original layout, so that the legend reads
    // whole in the fonts available here.
    constexpr int Extra = 1500;
    // (5175 + 1500) / 15 gives 445 pixels wide, and 5040 / 15 gives 336 high; the size cannot be
    // changed.
    setFixedSize((5175 + Extra) / 15, 5040 / 15);
    setModal(true);
    const QFont negrita = Fuente("MS Sans Serif", 9.75, true);

    auto* Label1 = new QLabel("Nivel a visualizar:", this);
    Label1->setGeometry(Caja(120, 240, 2055, 255));
    Label1->setFont(negrita);
    cboNivel = new QComboBox(this);
    // Extra widens the combo, the legend box and its lines, and moves Aceptar right by the same
    // 1500 twips, which is 100 pixels.
    cboNivel->setGeometry(Caja(2400, 240, 2655 + Extra, 345));
    cboNivel->setFont(Fuente("Arial", 9, true));

    auto* Frame1 = new QGroupBox("Tamaño de las marcas", this);
    Frame1->setGeometry(Caja(120, 720, 2775, 1215));
    Frame1->setFont(negrita);
    optMarcaN = new QRadioButton("Normal.", Frame1);
    optMarcaN->setGeometry(Caja(240, 360, 2055, 255));
    optMarcaG = new QRadioButton("Grande.", Frame1);
    optMarcaG->setGeometry(Caja(240, 600, 2055, 255));
    optMarcaX = new QRadioButton("Muy grande.", Frame1);
    optMarcaX->setGeometry(Caja(240, 840, 2055, 255));

    chkPseudo = new QCheckBox("Pseudonodos.", this);
    chkPseudo->setGeometry(Caja(3120, 960, 2055, 255));
    chkPseudo->setFont(negrita);
    // Its box is high enough for the caption on two lines and too narrow for one.
    chkOCarto = new CasillaVariasLineas("Ocultar cartografía.", this);
    // 1815 + 240 = 2055 twips gives 137 pixels wide, and 735 twips gives 49 high.
    chkOCarto->setGeometry(Caja(3120, 1200, 1815 + 240, 735));
    chkOCarto->setFont(negrita);

    auto* Frame2 = new QGroupBox("Descripción de las marcas", this);
    Frame2->setGeometry(Caja(120, 2040, 4935 + Extra, 2415));
    Frame2->setFont(negrita);
    const char* leyenda[] = {"Línea Cyan: contorno de polígono sin centroide.",
                             "Punto Cyan: centroide calculado para polígono sin centroide.",
                             "Cruz/círculo Azul: centroide duplicado o no calculado.",
                             "Aspa/círculo Azul: tramo duplicado.",
                             "Aspa/círculo Rojo: estrangulación.",
                             "Aspa/círculo Amarillo: extremo.",
                             "Aspa/círculo Magenta: tramo no usado en poligonación.",
                             "Círculo Magenta: pseudonodo."};
    int arriba = 360;
    for (const char* t : leyenda) {
        auto* l = new QLabel(QString::fromUtf8(t), Frame2);
        // Each line uses the dialog's font without bold, since a child label otherwise takes the
        // box's bold font.
        QFont normal = font();
        normal.setBold(false);
        l->setFont(normal);
        l->setGeometry(Caja(120, arriba, 4695 + Extra, 255));
        arriba += 240;
    }

    lblCopyRight = new QLabel(this);
    lblCopyRight->setGeometry(Caja(240, 4440, 2895, 255));
    lblCopyRight->setFont(Fuente("Arial", 8.25, false));
    cmdAceptar = new QPushButton("&Aceptar", this);
    cmdAceptar->setGeometry(Caja(3600 + Extra, 4560, 1215, 375));
    cmdAceptar->setDefault(true);

    // Mark sizes are stored as 1, 2 and 4 for Normal, Grande and Muy grande.
    connect(optMarcaN, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Valores.TaMarca = 1;
    });
    connect(optMarcaG, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Valores.TaMarca = 2;
    });
    connect(optMarcaX, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Valores.TaMarca = 4;
    });
    connect(chkPseudo, &QCheckBox::toggled, this, [this](bool on) { Valores.Pseudo = on; });
    connect(chkOCarto, &QCheckBox::toggled, this, [this](bool on) { Valores.OCarto = on; });
    // An index of -1, as when the list is emptied, leaves the level alone; otherwise the row's
    // data is the level.
    connect(cboNivel, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) Valores.Nivel = static_cast<std::int16_t>(cboNivel->itemData(i).toInt());
    });
    connect(cmdAceptar, &QPushButton::clicked, this, &QDialog::accept);
    // The controls start from Valores as it stands.
    Form_Load();
}

void frmVondSpfInfo::valCopyRight(const std::string& texto) {
    CopyRight = texto;
    // The caption and controls are reloaded to show the new text.
    Form_Load();
}

void frmVondSpfInfo::Inicio(std::int16_t iNivel, std::int16_t iTaMarca, bool iPseudo, bool iOCarto,
                            std::int32_t iNNiveles, const std::vector<std::int16_t>& iNiveles) {
    Valores.Inicio(iNivel, iTaMarca, iPseudo, iOCarto, iNNiveles, iNiveles);
    // Valores takes the values and the controls are filled again.
    Form_Load();
}

void frmVondSpfInfo::Final(std::int16_t& iNivel, std::int16_t& iTaMarca, bool& iPseudo, bool& iOCarto) const {
    // Reads what the handlers last wrote into Valores.
    Valores.Final(iNivel, iTaMarca, iPseudo, iOCarto);
}

void frmVondSpfInfo::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Aceptar takes the focus each time the dialog is shown.
    cmdAceptar->setFocus();
}

// What the dialog shows for its values; setting the controls runs the same
// handlers as the user's clicks, which write back what they already hold.
void frmVondSpfInfo::Form_Load() {
    const std::string titulo = defGeneral::QuitaBlancos(SubcadenaCaracteres(CopyRight, 0, 8));
    setWindowTitle(Q(titulo + " - Parámetros Informe Gráfico Superficies"));
    lblCopyRight->setText(Q(SubcadenaCaracteres(CopyRight, 0, 8)));
    Valores.Carga();
    (Valores.TaMarca == 1 ? optMarcaN : Valores.TaMarca == 2 ? optMarcaG : optMarcaX)->setChecked(true);
    chkPseudo->setChecked(Valores.Pseudo);
    chkOCarto->setChecked(Valores.OCarto);
    // The level is saved before the list is rebuilt and written back afterwards, so Valores.Nivel
    // ends as loaded even if the selected row carries another level.
    const std::int16_t nivel = Valores.Nivel;
    cboNivel->setEnabled(true);
    // With signals blocked, clearing the list (index -1) and refilling it do not run the level
    // handler.
    cboNivel->blockSignals(true);
    cboNivel->clear();
    for (const auto& f : Valores.Filas()) cboNivel->addItem(Q(f.Texto), f.Dato);
    cboNivel->setCurrentIndex(Valores.FilaElegida());
    cboNivel->blockSignals(false);
    Valores.Nivel = nivel;
}
