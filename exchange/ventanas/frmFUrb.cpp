/*
 * Builds and runs the FICC parcel export window for its four kinds, with the layout depending on
 * whether the format is MUC and whether the window has a CSU frame. Construye places every
 * control, sets the focus order and fills campos_, the table that the leave checks and Form_Load
 * both walk. Inicio picks the source graphic files, and the "Cambiar" button loads the CSU file
 * into csu_, whose path is kept only in lblCSU's text. A click on Exportar asks its questions and
 * checks the output name, then Exportar fills an ExportacionFICC from the controls, runs it and
 * turns the two buttons into "Imprimir" and "Salir". ocupada_ and informe_ are the state the run
 * hands back to VentanaConCorrida.
 */
#include "exchange/ventanas/frmFUrb.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <algorithm>

#include "raster/Selectores.h"
#include "comunes/ventanas/ComprobacionSalida.h"
#include "comunes/ventanas/EnterComoTab.h"
#include "comunes/ventanas/MedidasVentana.h"
#include "comunes/ventanas/VentanaHerramienta.h"
#include "core/base/ClavesVentanas.h"
#include "core/base/ErrorInesperado.h"
#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "exchange/ficc/ExportacionFICC.h"
#include "comunes/ventanas/HerramientaIntercambio.h"
#include "comunes/ventanas/VentanasIntercambio.h"
#include "exchange/ventanas/frmTabla.h"
#include "lists/ventanas/EleccionListaArchivos.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"
#include "streets/ArchivoELN.h"
#include "streets/IdentificaElin.h"
#include "streets/ImportaElin.h"

using namespace defGeneral;

namespace {

// Q and S bridge std::string and the Qt text of a box, so the rest of the file works in
// std::string.
QString Q(const std::string& t) { return QString::fromStdString(t); }
std::string S(const QLineEdit* c) { return c->text().toStdString(); }

const char* const MensajeSinNombre = "Hace falta dar un nombre para el archivo de salida.";
const char* const MensajeEPSG =
    "Códigos EPSG del Sistema de Referencia admitidos:\n\n"
    "23029 -> ED50/UTM zona 29N.\n"
    "23030 -> ED50/UTM zona 30N.\n"
    "23031 -> ED50/UTM zona 31N.\n"
    "32628 -> WGS84/UTM zona 28N (Canarias).\n"
    "25829 -> ETRS89/UTM zona 29N.\n"
    "25830 -> ETRS89/UTM zona 30N.\n"
    "25831 -> ETRS89/UTM zona 31N.\n";

// Adds a trailing slash unless the folder is empty or already ends in one: "datos" gives "datos/",
// "datos/" stays as it is, and "" stays empty, so the output name is then used on its own.
std::string ConBarra(const std::string& carpeta) {
    return carpeta.empty() || carpeta.back() == '/' ? carpeta : carpeta + "/";
}

}  // namespace

// One checked box: a whole number within its range, or a text that may not
// be empty (upper case or as typed).
struct frmExportacionFICC::Campo {
    QLineEdit* caja;
    bool numero;
    // The range is read only when numero is set; text fields carry 0 and 0.
    std::int32_t minimo, maximo;
    // Upper-cases the trimmed text, used for the municipality and company names but not for the
    // file name.
    bool mayusculas;
    std::string mensaje;
};

frmExportacionFICC::frmExportacionFICC(FormatoFICC formato, AmbitoFICC ambito, QWidget* dueño)
    // A run: the window stays until it is done.
    : VentanaConCorrida(
          dueño, [this] { return ocupada_; }, [this] { return informe_; }),
      formato_(formato),
      ambito_(ambito),
      barra_(prgPBar = new QProgressBar(this)),
      texto_([this](const QString& t) {
          // Each update replaces the whole box text and moves the cursor to the end, so the latest
          // line stays in view.
          RichTextBox1->setPlainText(t);
          RichTextBox1->moveCursor(QTextCursor::End);
      }) {
    Construye();
}

frmExportacionFICC::~frmExportacionFICC() { Descarga(); }

std::string frmExportacionFICC::TextoEstado() const {
    return std::string("Exportar Parcelario de ") + (Urbana() ? "Urbana" : "Rústica") +
           (Clasico() ? " FICC-DGC-Clásico" : " FICC-DGC-MUC");
}

void frmExportacionFICC::Construye() {
    const bool muc = !Clasico();
    // MUC has seven header rows (Delegación, Gerencia, Municipio, name, Empresa, Escala, EPSG),
    // while classic has six, because Delegación and Gerencia share one box.
    const int filas = muc ? 7 : 6;
    // The window is wider when it holds the CSU frame to the right of the report.
    const int anchoCliente = ConCSU() ? 10905 : 10065;
    QFont letra("Liberation Sans");
    letra.setPointSizeF(7.5);
    setFont(letra);

    // The header fields: a label and a box per row, then the date row.
    const int altoGeneral = 360 * (filas + 1) + 495;
    FrameGeneral = new QGroupBox("Datos generales", this);
    FrameGeneral->setGeometry(CajaTwips(240, 120, 3015, altoGeneral));
    const auto fila = [&](int i, const char* etiqueta, const char* inicial, int maximo) {
        auto* l = new QLabel(etiqueta, FrameGeneral);
        l->setGeometry(CajaTwips(120, 360 + 360 * i, 1215, 285));
        auto* c = new QLineEdit(inicial, FrameGeneral);
        c->setGeometry(CajaTwips(1320, 360 + 360 * i, 1455, 285));
        c->setMaxLength(maximo);
        return std::make_pair(l, c);
    };
    int i = 0;
    if (muc) {
        txtDelegacion = fila(i++, "C. Delegación:", "0", 2).second;
        txtGerencia = fila(i++, "C. Gerencia:", "0", 1).second;
        txtMunicipio = fila(i++, "C. Municipio:", "0", 3).second;
        txtNMunicipio = fila(i++, "N. Municipio:", "", 26).second;
    } else {
        // The classic combined Delegación and Gerencia code goes into txtGerencia, with up to 3
        // digits. Its label wraps, so it is made taller (380) and set higher (280) than the
        // others.
        auto g = fila(i++, "", "0", 3);
        g.first->setTextFormat(Qt::PlainText);
        g.first->setText("C.Delegación & C.Gerencia:");
        g.first->setWordWrap(true);
        g.first->setGeometry(CajaTwips(120, 280, 1215, 380));
        txtGerencia = g.second;
        txtMunicipio = fila(i++, "Cod.Municipio:", "0", 3).second;
        txtNMunicipio = fila(i++, "Nm.Municipio:", "", 26).second;
    }
    txtEmpresa = fila(i++, "Empresa:", "", 7).second;
    auto escala = fila(i++, Urbana() ? "Escala Plano:" : "Escala Orto:", Urbana() ? "1000" : "5000", 5);
    Label8 = escala.first;
    txtEscala = escala.second;
    // MUC asks for an EPSG code of up to 5 digits, defaulting to 25830. Classic asks for a huso of
    // up to 2 digits, defaulting to 30. Form_Load restores the same defaults.
    txtHuso = fila(i++, muc ? "Código EPSG:" : "Huso:", muc ? "25830" : "30", muc ? 5 : 2).second;
    // After the rows, i equals filas, so the date row sits just below the last one: MUC gives 360
    // + 360 * 7 = 2880.
    const int arribaFecha = 360 + 360 * i;
    const auto fecha = [&](const char* etiqueta, int izquierda, int caja, int ancho, int maximo) {
        (new QLabel(etiqueta, FrameGeneral))->setGeometry(CajaTwips(izquierda, arribaFecha, 360, 285));
        auto* c = new QLineEdit(FrameGeneral);
        c->setGeometry(CajaTwips(caja, arribaFecha, ancho, 285));
        c->setMaxLength(maximo);
        return c;
    };
    txtDia = fecha("D:", 120, 480, 375, 2);
    txtMes = fecha("M:", 960, 1320, 375, 2);
    txtAño = fecha("A:", 1800, 2160, 615, 4);

    // The output file.
    const int arribaArchivo = 120 + altoGeneral + 105;
    // The MUC frame is 240 taller, which is exactly the one extra Check5 row that opcion adds.
    const int altoArchivo = muc ? 2415 : 2175;
    FrameArchivo = new QGroupBox("Archivo de salida", this);
    FrameArchivo->setGeometry(CajaTwips(240, arribaArchivo, 3015, altoArchivo));
    txtArchivo = new QLineEdit(FrameArchivo);
    txtArchivo->setGeometry(CajaTwips(120, 360, 2775, 285));
    int arriba = 720;
    const auto opcion = [&](auto* control) {
        control->setParent(FrameArchivo);
        control->setGeometry(CajaTwips(240, arriba, 2655, 255));
        arriba += 240;
        return control;
    };
    optWindows = opcion(new QRadioButton("Separador CR+LF. (Windows)."));
    optUnix = opcion(new QRadioButton("Sep. LF. (CD para DGC). (Unix)."));
    optCinta = opcion(new QRadioButton("Sin sep. (Cinta o ZORVI)."));
    // Leaves a gap of 120 between the radio group and the check boxes.
    arriba += 120;
    if (muc) Check5 = opcion(new QCheckBox("Ocultar errores de ent. lin. nula."));
    chkAngulo = opcion(new QCheckBox("Exportar ángulo de centroides."));
    chkMsDos = opcion(new QCheckBox("Convertir a caracteres Ms-Dos."));

    const int abajo = arribaArchivo + altoArchivo;
    Intercambio::CreaBarra(prgPBar, CajaTwips(240, abajo + 60, 3015, 255));
    cmdExportar = new QPushButton("&Exportar", this);
    cmdExportar->setGeometry(CajaTwips(240, abajo + 420, 1335, 375));
    cmdCancelar = new QPushButton("&Cancelar", this);
    cmdCancelar->setGeometry(CajaTwips(1920, abajo + 420, 1335, 375));
    // The MUC header has one row more: the window grows to hold it.
    const int altoCliente = std::max(6600, abajo + 420 + 375 + 120);
    // The layout sizes are divided by 15 here, so a height of 6930 becomes 462.
    setFixedSize(anchoCliente / 15, altoCliente / 15);
    const int altoInforme = altoCliente - 300;
    lblCopyRight = new QLabel(this);
    lblCopyRight->setGeometry(CajaTwips(3600, altoCliente - 270, 2055, 255));

    RichTextBox1 = Intercambio::CreaCajaInforme(this);
    if (ConCSU()) {
        FrameCSU = new QGroupBox(Urbana() ? "Atributos Centroides Urbana (Archivo.csu)"
                                          : "Atributos Centroides Parcela Diseminado (Archivo.csu)",
                                 this);
        FrameCSU->setGeometry(CajaTwips(3480, 120, 7215, 1215));
        chkPlanoCSU = new QCheckBox("Cargar código de Plano.", FrameCSU);
        chkPlanoCSU->setGeometry(CajaTwips(240, 360, 2295, 255));
        chkViaCSU = new QCheckBox("Cargar Vía, Policía y Duplicado.", FrameCSU);
        chkViaCSU->setGeometry(CajaTwips(2640, 360, 2895, 255));
        cmdCSU = new QPushButton("Cambiar", FrameCSU);
        cmdCSU->setGeometry(CajaTwips(5640, 270, 1335, 315));
        lblCSU = new QLabel(FrameCSU);
        lblCSU->setGeometry(CajaTwips(240, 720, 6735, 285));
        lblCSU->setTextFormat(Qt::PlainText);
        RichTextBox1->setGeometry(CajaTwips(3480, 1560, 7215, altoInforme - 1560));
    } else {
        RichTextBox1->setGeometry(CajaTwips(3480, 240, 6375, altoInforme - 240));
    }
    // With auto-default off, a focused button does not take Enter, which the boxes hand to the
    // EnterComoTab filter installed below.
    for (QPushButton* b : {cmdExportar, cmdCancelar}) b->setAutoDefault(false);
    if (cmdCSU) cmdCSU->setAutoDefault(false);

    // Focus order.
    std::vector<QWidget*> orden;
    if (txtDelegacion) orden.push_back(txtDelegacion);
    for (QWidget* w : std::initializer_list<QWidget*>{txtGerencia, txtMunicipio, txtNMunicipio, txtEmpresa, txtEscala,
                                                      txtHuso, txtDia, txtMes, txtAño, txtArchivo, optWindows, optUnix,
                                                      optCinta})
        orden.push_back(w);
    if (Check5) orden.push_back(Check5);
    orden.push_back(chkAngulo);
    orden.push_back(chkMsDos);
    if (FrameCSU)
        for (QWidget* w : std::initializer_list<QWidget*>{chkPlanoCSU, chkViaCSU, cmdCSU}) orden.push_back(w);
    for (QWidget* w : std::initializer_list<QWidget*>{cmdExportar, cmdCancelar, RichTextBox1}) orden.push_back(w);
    // Chains consecutive pairs, so Tab follows orden, and the controls a kind lacks are simply
    // absent from it.
    for (std::size_t k = 1; k < orden.size(); ++k) setTabOrder(orden[k - 1], orden[k]);
    setWindowTitle(Q(Titulo()));

    // The checks on leaving a box.
    const std::string año = "Año no es 1900 a 9999.";
    if (muc) {
        // The MUC ranges: Delegación 1 to 99, Gerencia 0 to 9, and the EPSG code 10000 to 99999,
        // whose message lists the accepted codes.
        campos_ = {
            {txtDelegacion, true, 1, 99, false, "El código de Delegación debe tener un valor entre 1 y 99."},
            {txtGerencia, true, 0, 9, false, "El código de Gerencia debe tener un valor entre 0 y 9."},
            {txtHuso, true, 10000, 99999, false, MensajeEPSG},
        };
    } else {
        // Classic takes the combined code from 10 to 999 and the huso from 1 to 99. The checks
        // common to every kind are appended after these.
        campos_ = {
            {txtGerencia, true, 10, 999, false,
             "El código de Delegación & Gerencia (3 dígitos) debe tener un valor entre 10 y 999."},
            {txtHuso, true, 1, 99, false, "El Huso debe tener un valor entre 1 y 99."},
        };
    }
    for (const Campo& c : std::initializer_list<Campo>{
             {txtMunicipio, true, 1, 999, false, "El código de Municipio debe tener un valor entre 1 y 999."},
             {txtEscala, true, 1, 99999, false, "La Escala debe tener un valor entre 1 y 99999."},
             {txtDia, true, 1, 31, false, "Día no es 1 a 31."},
             {txtMes, true, 1, 12, false, "Mes no es 1 a 12."},
             {txtAño, true, 1900, 9999, false, año},
             {txtNMunicipio, false, 0, 0, true, "Hace falta dar un nombre de Municipio."},
             {txtEmpresa, false, 0, 0, true, "Hace falta dar un nombre de Empresa."},
             {txtArchivo, false, 0, 0, false, MensajeSinNombre}})
        campos_.push_back(c);
    salida_ = new ComprobacionSalida(this);
    auto* teclas = new EnterComoTab(this);
    for (const Campo& c : campos_) {
        QLineEdit* caja = c.caja;
        // Each check finds the box's Campo in campos_ again when it runs. A box with no entry
        // passes.
        salida_->Vigila(caja, [this, caja] {
            for (const Campo& k : campos_)
                if (k.caja == caja) return ValidaCampo(k);
            return true;
        });
        teclas->Instala(caja);
    }
    // cmdCancelar is given to Exime, the only control passed to it.
    salida_->Exime(cmdCancelar);
    for (QWidget* w : orden) teclas->Instala(w);

    // Both the export and the CSU buttons run inside PasoProtegido with the window title.
    connect(cmdExportar, &QPushButton::clicked, this, [this] { PasoProtegido([&] { cmdExportar_Click(); }, Titulo()); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { close(); });
    if (cmdCSU) connect(cmdCSU, &QPushButton::clicked, this, [this] { PasoProtegido([&] { cmdCSU_Click(); }, Titulo()); });
}

void frmExportacionFICC::valCopyRight(const std::string& texto) {
    copyRight_ = texto;
    lblCopyRight->setText(Q(SubcadenaCaracteres(texto, 0, 8)));
}

void frmExportacionFICC::valIcon(const QIcon& icono) {
    setWindowIcon(icono);
    Carga();
}

// Puts every control back to its default: the boxes in campos_ are emptied and the numeric ones
// refilled. The names, Empresa and the output file are left empty, the date is today's, the Unix
// separator is chosen and every option is unchecked.
void frmExportacionFICC::Form_Load() {
    prgPBar->hide();
    texto_.Borrar();
    archivoLAG_.clear();
    lista_.clear();
    chkAngulo->setChecked(false);
    chkMsDos->setChecked(false);
    if (Check5) Check5->setChecked(false);
    optUnix->setChecked(true);
    for (const Campo& c : campos_) c.caja->clear();
    if (txtDelegacion) txtDelegacion->setText("0");
    txtGerencia->setText("0");
    txtMunicipio->setText("0");
    txtEscala->setText(Urbana() ? "1000" : "5000");
    txtHuso->setText(Clasico() ? "30" : "25830");
    const QDate hoy = QDate::currentDate();
    txtDia->setText(QString::number(hoy.day()));
    txtMes->setText(QString::number(hoy.month()));
    txtAño->setText(QString::number(hoy.year()));
    if (lblCSU) {
        lblCSU->clear();
        chkPlanoCSU->setChecked(false);
        chkViaCSU->setChecked(false);
    }
    Intercambio::Cede();
}

void frmExportacionFICC::Activada() {
    // The first header box is Delegación in MUC and Gerencia in classic. Focus moves only while
    // FrameGeneral is enabled, which stops being the case once a run starts, since Exportar never
    // enables it again.
    QWidget* primero = txtDelegacion ? txtDelegacion : txtGerencia;
    if (FrameGeneral->isEnabled()) primero->setFocus();
}

bool frmExportacionFICC::ValidaCampo(const Campo& c) {
    if (c.numero) {
        // The number read is written back into the box, so the box holds exactly the value that
        // was checked. For example, a month of 13 shows "Mes no es 1 a 12.", selects the box and
        // returns false.
        const std::int32_t v = EscritorFICC::LeeEntero(S(c.caja));
        c.caja->setText(QString::number(v));
        if (v >= c.minimo && v <= c.maximo) return true;
        avisos().Mensaje(c.mensaje, vbExclamation, Titulo());
        c.caja->selectAll();
        return false;
    }
    // Text fields are trimmed, upper-cased when the field asks for it and written back, and they
    // fail only when nothing is left.
    std::string t = QuitaBlancos(S(c.caja));
    if (c.mayusculas) t = Mayusculas(t);
    c.caja->setText(Q(t));
    if (!t.empty()) return true;
    avisos().Mensaje(c.mensaje, vbExclamation, Titulo());
    return false;
}

// ---- The list of source files -----------------------------------------------------

std::string frmExportacionFICC::LineaArchivo(const RegListaArchivos& r) const {
    const std::string archivo = "  " + r.NombreArchivo();
    if (Urbana()) {
        // Plano is a fixed character array: its NULs become spaces before the text is converted
        // with AnsiAUtf8.
        std::string plano(r.Plano.data(), r.Plano.size());
        for (char& c : plano)
            if (c == '\0') c = ' ';
        return "Plano: " + AnsiAUtf8(plano) + archivo;
    }
    if (Clasico())
        return "PL: " + std::to_string(r.Poligono) + "  ZC: " + std::to_string(r.ZonaConcentracion) +
               "  MA: " + std::to_string(r.EntidadMenor) + archivo;
    // The sector is shown only for a zone from 0 to 32767, which fits the int16 CaracterCodigo
    // takes. Any other value shows as a space.
    const std::string sector = r.ZonaConcentracion >= 0 && r.ZonaConcentracion <= 32767
                                   ? CaracterCodigo(static_cast<std::int16_t>(r.ZonaConcentracion))
                                   : std::string(" ");
    return "Polígono: " + std::to_string(r.Poligono) + " Sector: " + sector + archivo;
}

void frmExportacionFICC::Inicio() {
    Intercambio::Cede(2);
    // EligeListaArchivos also sets archivoLAG_. An empty result, whether the user cancelled or the
    // list was empty, closes the window.
    lista_ = EligeListaArchivos(this, copyRight_, Urbana() ? ListaUrbana : ListaRustica, archivoLAG_);
    if (lista_.empty()) {
        avisos().Mensaje("No hay ningún Archivo Gráfico .slv para exportar.", vbExclamation, Titulo());
        close();
        return;
    }
    texto_.Poner("Lista de Archivos Gráficos origen: " + archivoLAG_);
    texto_.Añadir("Número de Archivos Gráficos origen: " + std::to_string(lista_.size()));
    texto_.Añadir("");
    for (std::size_t i = 0; i < lista_.size(); ++i) {
        texto_.Añadir(LineaArchivo(lista_[i]));
        // Lists at most eight files: on the eighth it adds "Etc. (Total: n)." and stops, so 20
        // files give eight lines and "Etc. (Total: 20).".
        if (i == 7) {
            texto_.Añadir("Etc. (Total: " + std::to_string(lista_.size()) + ").");
            break;
        }
    }
    texto_.Añadir("");
    std::string carpeta, nombre, extension;
    // The name part of the list file becomes the proposed output name and, upper-cased, the
    // municipality name. If the path cannot be split, both boxes are emptied.
    if (DivideRuta(archivoLAG_, carpeta, nombre, extension)) {
        txtArchivo->setText(Q(nombre));
        txtNMunicipio->setText(Q(Mayusculas(nombre)));
    } else {
        txtArchivo->clear();
        txtNMunicipio->clear();
    }
    Intercambio::Cede(2);
}

// ---- The CSU file -------------------------------------------------------------------

void frmExportacionFICC::cmdCSU_Click() {
    // A file shorter than a record, or of another kind, is said so and the
    // choice stays as it was.
    DialogoOrigen d = DialogoOrigenCSU(Titulo(), copyRight_);
    d.carpeta = QuitaBarraFinal(pathDatFmt_);
    bool cancelado = false;
    const std::string ruta = AbreArchivoOrigen(d, cancelado);
    // Cancelling, an empty path or a missing file leaves lblCSU and csu_ untouched, so an earlier
    // load stays in use.
    if (cancelado || ruta.empty() || !ExisteArchivo(ruta)) return;
    // The label is where the CSU path is kept: CargarCSU and Exportar read it back and trim the
    // leading space.
    lblCSU->setText(Q(" " + ruta));
    csu_.Vacia();
    CargarCSU();
}

void frmExportacionFICC::CargarCSU() {
    const std::string ruta = QuitaBlancos(lblCSU->text().toStdString());
    ResultadoCargaCSU r;
    {
        // The Reloj lasts only for the load, and the label says "CARGANDO..." until the path is
        // put back.
        Intercambio::Reloj reloj;
        lblCSU->setText(Q(" CARGANDO... " + ruta));
        Intercambio::Cede(2);
        r = csu_.CargarCSU(ruta);
        Intercambio::Cede(2);
    }
    lblCSU->setText(Q(" " + ruta));
    // A file that was not read returns without a message. A read with an error shows the error and
    // still goes on to the summary.
    if (!r.Leido) return;
    if (!r.Error.empty()) avisos().Mensaje(r.Error, vbCritical, Titulo());
    if (!isVisible()) show();
    Intercambio::Cede(2);
    // For rural windows, loading at least one record checks the Vía option.
    if (!Urbana() && csu_.NumRegCSU() >= 1) chkViaCSU->setChecked(true);
    std::string resumen = r.Resumen;
    // Each pass erases one character at the "\r\n" position, so only the '\r' goes: "a\r\nb"
    // becomes "a\nb".
    for (std::size_t i; (i = resumen.find("\r\n")) != std::string::npos;) resumen.erase(i, 1);
    avisos().Mensaje(resumen, vbOKOnly, Titulo());
}

// ---- The run ------------------------------------------------------------------------

void frmExportacionFICC::cmdExportar_Click() {
    // After a run the same button reads "Im&primir" and prints the report instead of exporting.
    if (cmdExportar->text() == "Im&primir") {
        Intercambio::ImprimeInforme(RichTextBox1, impresora_, Titulo());
        return;
    }
    // Answering anything but Yes to the angle warning stops before anything else is asked.
    if (chkAngulo->isChecked() &&
        avisos().Mensaje("Ha marcado la opción de exportar el ángulo de los centroides.\n"
                         "Esto hace que el formato de salida no sea el oficial.\n¿Desea continuar?",
                         vbYesNo + vbQuestion, TextoEstado()) != vbYes)
        return;
    // The extension question is asked only when the angle or Ms-Dos option is checked. Otherwise
    // the standard FICC extensions are used.
    bool largas = false;
    if (chkAngulo->isChecked() || chkMsDos->isChecked())
        largas = avisos().Mensaje(std::string("¿ Desea utilizar las extensiones de archivo de ZORVI ") +
                                      (Urbana() ? "(.hpt, .htr, etc.)" : "(.qpt, .qtr, etc.)") +
                                      " en lugar de las del formato FICC (.p, .t, etc.) ?",
                                  vbYesNo + vbQuestion, "Extensiones de nombres de archivos de salida") == vbYes;
    const std::string nombre = QuitaBlancos(S(txtArchivo));
    txtArchivo->setText(Q(nombre));
    if (nombre.empty()) {
        avisos().Mensaje(MensajeSinNombre, vbExclamation, Titulo());
        return;
    }
    OpcionesFICC o;
    o.Formato = formato_;
    o.Ambito = ambito_;
    o.RutaSalida = ConBarra(pathDatFmt_) + nombre;
    o.ExtensionesLargas = largas;
    // The name of the set's T file, built from the same options as the run, is used both for the
    // folder check and for the overwrite question.
    const std::string t = EscritorFICC::NombreArchivo(o, EscritorFICC::T);
    // The set is always written inside the exchange folder.
    if (RutaEnCarpeta(pathDatFmt_, t.substr(ConBarra(pathDatFmt_).size())).empty()) {
        avisos().Mensaje("Nombre de archivo no válido", vbExclamation, Titulo());
        return;
    }
    // Only the T file is tested for existence, and any answer but Yes cancels.
    if (Existe(t) && avisos().Mensaje("El archivo de salida " + t + " ya existe.\n¿Desea sobreescribirlo?",
                                      vbYesNo + vbQuestion, Titulo()) != vbYes)
        return;
    Exportar(nombre, largas);
}

void frmExportacionFICC::Exportar(const std::string& nombre, bool largas) {
    // While ocupada_ is set, VentanaConCorrida's busy callback reports true, and the frames and
    // both buttons are disabled.
    ocupada_ = true;
    for (QWidget* w : {static_cast<QWidget*>(FrameGeneral), static_cast<QWidget*>(FrameArchivo),
                       static_cast<QWidget*>(cmdExportar), static_cast<QWidget*>(cmdCancelar)})
        w->setEnabled(false);
    if (FrameCSU) FrameCSU->setEnabled(false);

    // The run is kept in exportacion_, so it lives on after Exportar returns.
    exportacion_ = std::make_unique<ExportacionFICC>(formato_, ambito_);
    ExportacionFICC& x = *exportacion_;
    x.valCopyRight = copyRight_;
    x.valPathDatImag = pathDatImag_;
    x.Titulo = Titulo();
    x.Lista = lista_;
    OpcionesFICC& o = x.Opciones;
    o.RutaSalida = ConBarra(pathDatFmt_) + nombre;
    o.ExtensionesLargas = largas;
    // Unix gives LF, Windows gives CRLF, and the third button (Cinta) gives no separator.
    o.Separador = optUnix->isChecked() ? SeparadorFICC::LF : optWindows->isChecked() ? SeparadorFICC::CRLF
                                                                                      : SeparadorFICC::Ninguno;
    o.Angulo = chkAngulo->isChecked();
    o.MsDos = chkMsDos->isChecked();
    // Check5 exists only in MUC windows, so classic runs never hide null linear entity errors.
    o.OcultarElinNula = Check5 && Check5->isChecked();
    // Classic windows pass an empty Delegación, and the header is built with ValoresCabeceraFICC
    // according to the format.
    CamposCabeceraFICC c{txtDelegacion ? S(txtDelegacion) : "", S(txtGerencia), S(txtMunicipio), S(txtNMunicipio),
                         S(txtEmpresa), S(txtEscala), S(txtHuso), S(txtDia), S(txtMes), S(txtAño)};
    o.Cabecera = ValoresCabeceraFICC(c, formato_).Cabecera;

    // The code table: the window waits for it, window events going on.
    std::unique_ptr<ServicioTabla> tabla = AbreServicioTabla(
        {.copyRight = copyRight_,
         .semilla = ConBarra(sistema().CarpetaPrograma()) + (Clasico() ? "TabFICCExpClasicoV2.tbf" : "TabFICCExpMUCV2.tbf"),
         .dueño = this,
         .impresora = impresora_});
    x.Tabla = tabla.get();

    // The linear entities of the list the picker worked on.
    if (std::unique_ptr<SelectorElin> s = Ventanas::Crea(Ventanas::frmElinAtr)) {
        std::string eln;
        s->Elige(copyRight_, eln, false, nullptr, this);
        Intercambio::Cede(2);
        x.ArchivoELN = eln;
        if (!QuitaBlancos(eln).empty()) {
            TablaElin t;
            try {
                // A read error is shown, and then whatever t holds is listed.
                LeeELN(eln, t);
            } catch (const ErrorSistema& e) {
                avisos().Mensaje(TextoErrorVentana(e), vbCritical, Titulo());
            }
            std::vector<RegElin> v;
            const std::int32_t n = t.ListaElin(v);
            // The vector is cut to the count ListaElin returns, and a negative count leaves it
            // empty.
            v.resize(static_cast<std::size_t>(std::max(0, n)));
            x.Elin = std::move(v);
        }
    }
    Intercambio::Cede(2);

    // The CSU data.
    if (FrameCSU) {
        // With neither CSU option checked, the loaded data and its path are dropped before the
        // run.
        if (!chkViaCSU->isChecked() && !chkPlanoCSU->isChecked()) {
            lblCSU->clear();
            csu_.Vacia();
        } else {
            // If the labelled file is gone, the user is asked for another. The load options are
            // set only if records were actually loaded.
            if (!ExisteArchivo(QuitaBlancos(lblCSU->text().toStdString()))) {
                lblCSU->clear();
                csu_.Vacia();
                PasoProtegido([&] { cmdCSU_Click(); }, Titulo());
            }
            if (csu_.NumRegCSU() > 0) {
                o.CargaViaCSU = chkViaCSU->isChecked();
                o.CargaPlanoCSU = chkPlanoCSU->isChecked();
            }
        }
        x.CSU = &csu_;
        x.EtiquetaCSU = lblCSU->text().toStdString();
    }

    // principal is a local, so x.Principal points to it only while Exportar is running.
    Intercambio::EventosPrincipal<frmExportacionFICC> principal(*this);
    x.Local = this;
    x.Principal = &principal;
    {
        Intercambio::Reloj reloj;
        PasoProtegido([&] { x.Ejecutar(); }, Titulo());
    }
    // informe_ is whatever report path the run produced, and it may be empty.
    informe_ = x.ArchivoInforme;
    tabla.reset();
    // The frames stay disabled, so the window cannot export again. The buttons now print and
    // close, and clearing ocupada_ lets the window close.
    cmdExportar->setText("Im&primir");
    cmdCancelar->setText("&Salir");
    cmdExportar->setEnabled(true);
    cmdCancelar->setEnabled(true);
    ocupada_ = false;
    // Without a report file the box keeps the run's lines and its error.
    if (!informe_.empty()) {
        texto_.Poner("");
        Intercambio::Cede(2);
        Intercambio::MuestraInforme(RichTextBox1, informe_);
    }
    RichTextBox1->setFocus();
}

// ---- Registration -------------------------------------------------------------------

namespace {

template <class W>
void RegistraExportacion(Ventanas::ClaveVentana<VentanaHerramienta, QWidget*> clave, Impresora* impresora) {
    // Each factory builds the window of type W, hands it the shared printer and wraps it in
    // HerramientaIntercambio.
    Ventanas::Registra(clave, [impresora](QWidget* dueño) {
        auto* w = new W(dueño);
        w->valImpresora(impresora);
        return std::make_unique<HerramientaIntercambio<W>>(w);
    });
}

}  // namespace

// Registers the four kinds under their window keys, all sharing the same printer.
void RegistraVentanasExportacionFICC(Impresora* impresora) {
    RegistraExportacion<frmFUrb>(Ventanas::frmFUrb, impresora);
    RegistraExportacion<frmFRus>(Ventanas::frmFRus, impresora);
    RegistraExportacion<frmFUrb2007>(Ventanas::frmFUrb2007, impresora);
    RegistraExportacion<frmFRus2007>(Ventanas::frmFRus2007, impresora);
}
