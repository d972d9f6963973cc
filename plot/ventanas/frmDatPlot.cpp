/*
 * The plot dialog: three pages (general, rectangle limits, trapezoid limits) share one window,
 * with one page shown at a time and one button that prints or accepts. exec runs Form_Load first,
 * which picks the current document or one opened from disk and sets up the printer. It fills the
 * controls through the trazado functions, working on Controles() snapshots that Aplica writes
 * back. Handlers are wired in Construye through PasoProtegido and are skipped while aplicando_ is
 * set, so filling from code does not rerun them. Accepting a limits page writes Parametros_ and
 * returns to the general page; printing rebuilds Parametros_ and runs EjecutarTrazado with the
 * dialog as its window.
 */
#include "plot/ventanas/frmDatPlot.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "codes/ventanas/frmCodSel.h"
#include "comunes/ventanas/RotuloVariasLineas.h"
#include "raster/Selectores.h"
#include "core/base/ErrorInesperado.h"
#include "core/base/RegistroVentanas.h"
#include "core/base/defGeneral.h"
#include "core/documento/CarpetasDatos.h"
#include "core/documento/clDat.h"
#include "core/plumas/clPlot.h"
#include "platform/Avisos.h"
#include "plot/CamposTrazado.h"
#include "raster/ListaOrtos.h"

namespace {

// Conversions between std::string and QString, both in UTF-8.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// The literal is read as UTF-8 so accented labels show right; the label belongs to `padre`.
QLabel* Rotulo(const char* texto, QWidget* padre) { return new QLabel(QString::fromUtf8(texto), padre); }

// The sheet of paper with a turned-down corner and an "A", upright or lying.
QPixmap Hoja(bool vertical) {
    // Upright the sheet is 24 wide by 40 high, lying it is 40 by 24.
    const int w = vertical ? 24 : 40, h = vertical ? 40 : 24;
    QPixmap p(w, h);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setPen(Qt::black);
    g.setBrush(Qt::white);
    // Size of the folded corner. The outline cuts the top-right corner from (w-1-d, 0) to (w-1,
    // d); upright that is (16, 0) to (23, 7). The two lines that follow draw the fold.
    const int d = 7;
    const QPoint borde[] = {{0, 0}, {w - 1 - d, 0}, {w - 1, d}, {w - 1, h - 1}, {0, h - 1}};
    g.drawPolygon(borde, 5);
    g.drawLine(w - 1 - d, 0, w - 1 - d, d);
    g.drawLine(w - 1 - d, d, w - 1, d);
    QFont f = g.font();
    f.setPixelSize(14);
    f.setBold(true);
    g.setFont(f);
    g.drawText(QRect(0, 0, w, h), Qt::AlignCenter, "A");
    return p;
}

}  // namespace

frmDatPlot::frmDatPlot(QWidget* padre) : DialogoGrafico(padre) {
    Construye();
    InstalaTeclas();
}

frmDatPlot::~frmDatPlot() {
    // The dialog's own document goes with it; the main window's stays.
    DatTrazar_ = nullptr;
}

// ---- Controls ----------------------------------------------------------------

QWidget* frmDatPlot::PaginaGeneral() {
    auto* pagina = new QWidget(this);
    pagina->setObjectName("picGeneral");
    auto* g = new QGridLayout(pagina);

    auto* fraArchivo = new QGroupBox(QString::fromUtf8("Archivo gráfico"), pagina);
    auto* ga = new QGridLayout(fraArchivo);
    optArgActual = new QRadioButton("Actual", fraArchivo);
    optArgOtro = new QRadioButton("En disco", fraArchivo);
    cmdArgExaminar = Boton("E&xaminar", "cmdArgExaminar");
    lblArchivo = new QLabel(fraArchivo);
    lblArchivo->setMinimumWidth(260);
    ga->addWidget(optArgActual, 0, 0);
    ga->addWidget(optArgOtro, 0, 1);
    ga->addWidget(cmdArgExaminar, 0, 2);
    ga->addWidget(lblArchivo, 1, 0, 1, 3);
    g->addWidget(fraArchivo, 0, 0, 1, 2);

    auto* fraLimites = new QGroupBox(QString::fromUtf8("Límites"), pagina);
    auto* gl = new QGridLayout(fraLimites);
    optRectangulo = new QRadioButton(QString::fromUtf8("Rectángulo"), fraLimites);
    optTrapezoide = new QRadioButton("Trapezoide", fraLimites);
    cmdLimites = Boton("&Límites", "cmdLimites");
    lblEscalaRef = new QLabel(fraLimites);
    lblEscalaDib = new QLabel(fraLimites);
    gl->addWidget(optRectangulo, 0, 0);
    gl->addWidget(optTrapezoide, 1, 0);
    gl->addWidget(cmdLimites, 0, 1, 2, 1);
    gl->addWidget(Rotulo("Escala Referencia:", fraLimites), 2, 0);
    gl->addWidget(lblEscalaRef, 2, 1);
    gl->addWidget(Rotulo("Escala Dibujo:", fraLimites), 3, 0);
    gl->addWidget(lblEscalaDib, 3, 1);
    g->addWidget(fraLimites, 1, 0);

    auto* fraPosicion = new QGroupBox(QString::fromUtf8("Posición en el papel"), pagina);
    auto* gp = new QGridLayout(fraPosicion);
    optHorizontal = new QRadioButton("Orient. Horizontal", fraPosicion);
    optVertical = new QRadioButton("Orient. Vertical", fraPosicion);
    imgHorizontal = new QLabel(fraPosicion);
    imgHorizontal->setPixmap(Hoja(false));
    imgVertical = new QLabel(fraPosicion);
    imgVertical->setPixmap(Hoja(true));
    // Both pictures share one grid cell and Orienta shows only the one for the chosen orientation.
    imgVertical->hide();
    txtXOrigen = Caja("txtXOrigen");
    txtYOrigen = Caja("txtYOrigen");
    lblXOrigen = new QLabel(fraPosicion);
    lblYOrigen = new QLabel(fraPosicion);
    gp->addWidget(optHorizontal, 0, 0, 1, 2);
    gp->addWidget(optVertical, 1, 0, 1, 2);
    gp->addWidget(imgHorizontal, 0, 2, 2, 1);
    gp->addWidget(imgVertical, 0, 2, 2, 1);
    gp->addWidget(Rotulo("X Origen:", fraPosicion), 2, 0);
    gp->addWidget(txtXOrigen, 2, 1);
    gp->addWidget(lblXOrigen, 2, 2);
    gp->addWidget(Rotulo("Y Origen:", fraPosicion), 3, 0);
    gp->addWidget(txtYOrigen, 3, 1);
    gp->addWidget(lblYOrigen, 3, 2);
    g->addWidget(fraPosicion, 1, 1);

    auto* fraSeleccion = new QGroupBox(QString::fromUtf8("Selección de códigos"), pagina);
    auto* gs = new QGridLayout(fraSeleccion);
    optSelTodos = new QRadioButton(QString::fromUtf8("Todos los códigos"), fraSeleccion);
    optSelActivos = new QRadioButton("Activos en impresora", fraSeleccion);
    gs->addWidget(optSelTodos, 0, 0);
    gs->addWidget(optSelActivos, 0, 1);
    for (int i = 0; i < 4; ++i) {
        optSel[i] = new QRadioButton(QString::fromUtf8("Selección %1").arg(i + 1), fraSeleccion);
        // Two options per row: i / 2 picks the row after the first, i % 2 the column, so Selección
        // 3 lands in row 2, column 0.
        gs->addWidget(optSel[i], 1 + i / 2, i % 2);
    }
    cmdSeleccion = Boton("&Editar Selecciones 1-4", "cmdSeleccion");
    gs->addWidget(cmdSeleccion, 3, 0, 1, 2);
    g->addWidget(fraSeleccion, 2, 0);

    auto* fraColor = new QGroupBox("Color", pagina);
    auto* gc = new QVBoxLayout(fraColor);
    optColorBN = new QRadioButton("Negro.", fraColor);
    optColorV = new QRadioButton("Colores de Pantalla.", fraColor);
    optColorP = new QRadioButton("Colores de Impresora.", fraColor);
    for (QRadioButton* o : {optColorBN, optColorV, optColorP}) gc->addWidget(o);
    g->addWidget(fraColor, 2, 1);

    auto* fraCoeficientes = new QGroupBox("Coeficientes", pagina);
    auto* gk = new QGridLayout(fraCoeficientes);
    // Four parallel arrays taken by the same index. The box and label pointers are members, so the
    // created controls land in the dialog's fields, and their object names are what the field
    // table and BuscaCampo match.
    const char* rotulos[] = {"Textos:", "Símbolos:", "Líneas:", "Grosores:"};
    QLineEdit** cajas[] = {&txtCoefText, &txtCoefSimb, &txtCoefLin, &txtCoefGrosor};
    QLabel** etiquetas[] = {&lblCoefText, &lblCoefSimb, &lblCoefLin, &lblCoefGrosor};
    const char* nombres[] = {"txtCoefText", "txtCoefSimb", "txtCoefLin", "txtCoefGrosor"};
    const char* nombresVR[] = {"lblCoefText", "lblCoefSimb", "lblCoefLin", "lblCoefGrosor"};
    for (int i = 0; i < 4; ++i) {
        *cajas[i] = Caja(nombres[i]);
        *etiquetas[i] = new QLabel(fraCoeficientes);
        (*etiquetas[i])->setObjectName(nombresVR[i]);
        gk->addWidget(Rotulo(rotulos[i], fraCoeficientes), i, 0);
        gk->addWidget(*cajas[i], i, 1);
        gk->addWidget(*etiquetas[i], i, 2);
    }
    g->addWidget(fraCoeficientes, 2, 2);

    auto* fraImagen = new QGroupBox("Imagen fondo", pagina);
    auto* gi = new QVBoxLayout(fraImagen);
    chkFondo = new QCheckBox("Dibujar la imagen de fondo.", fraImagen);
    chkIDRef = new QCheckBox("Dibujar la imagen de referencia.", fraImagen);
    gi->addWidget(chkFondo);
    gi->addWidget(chkIDRef);
    g->addWidget(fraImagen, 1, 2);
    auto* fraSalida = new QGroupBox("Salida", pagina);
    auto* gsal = new QVBoxLayout(fraSalida);
    // The printer's name may be a long file path: it wraps.
    optSalPrinter = new OpcionVariasLineas("Impresora predeterminada", fraSalida);
    optSalVistaP = new QRadioButton("Vista Previa", fraSalida);
    gsal->addWidget(optSalPrinter);
    gsal->addWidget(optSalVistaP);
    g->addWidget(fraSalida, 0, 2);

    auto* fraMinuta = new QGroupBox("Minuta", pagina);
    auto* gm = new QGridLayout(fraMinuta);
    chkMinutaStd = new QCheckBox("Dibujar minuta estandar", fraMinuta);
    chkEje = new QCheckBox("Eje de Coordenadas", fraMinuta);
    chkColorEje = new QCheckBox("Cruces de color blanco", fraMinuta);
    chkEscala = new QCheckBox("Escala", fraMinuta);
    chkTitulo = new QCheckBox(QString::fromUtf8("Título"), fraMinuta);
    txtGrosorEje = Caja("txtGrosorEje");
    txtDistDiv = Caja("txtDistDiv");
    txtTamEsc = Caja("txtTamEsc");
    txtPosXEsc = Caja("txtPosXEsc");
    txtPosYEsc = Caja("txtPosYEsc");
    txtTamTit = Caja("txtTamTit");
    txtPosXTit = Caja("txtPosXTit");
    txtPosYTit = Caja("txtPosYTit");
    txtTitulo = Caja("txtTitulo");
    // The title is cut to 64 characters as it is typed.
    txtTitulo->setMaxLength(64);
    gm->addWidget(chkMinutaStd, 0, 0, 1, 6);
    // One row of the sheet frame: label, box and the "mm" unit in three consecutive columns
    // starting at `col`.
    const auto fila = [&](int f, int col, const char* antes, QLineEdit* caja) {
        gm->addWidget(Rotulo(antes, fraMinuta), f, col);
        gm->addWidget(caja, f, col + 1);
        gm->addWidget(Rotulo("mm", fraMinuta), f, col + 2);
    };
    gm->addWidget(chkEje, 1, 0, 1, 3);
    fila(2, 0, "Grosor:", txtGrosorEje);
    gm->addWidget(chkColorEje, 3, 0, 1, 3);
    fila(4, 0, "Dist. Cruces:", txtDistDiv);
    gm->addWidget(chkEscala, 1, 3, 1, 3);
    fila(2, 3, "Tam.:", txtTamEsc);
    fila(3, 3, "Posición X:", txtPosXEsc);
    fila(4, 3, "Posición Y:", txtPosYEsc);
    gm->addWidget(chkTitulo, 5, 0);
    fila(5, 1, "Tam.:", txtTamTit);
    // The title's position row is laid out by hand, without "mm" units.
    gm->addWidget(Rotulo("Pos. X:", fraMinuta), 6, 0);
    gm->addWidget(txtPosXTit, 6, 1);
    gm->addWidget(Rotulo("Pos. Y:", fraMinuta), 6, 2);
    gm->addWidget(txtPosYTit, 6, 3);
    gm->addWidget(txtTitulo, 7, 0, 1, 6);
    g->addWidget(fraMinuta, 3, 0, 1, 3);
    return pagina;
}

QWidget* frmDatPlot::PaginaRectangulo() {
    auto* pagina = new QWidget(this);
    pagina->setObjectName("picRectangulo");
    auto* v = new QVBoxLayout(pagina);
    auto* fra = new QGroupBox(QString::fromUtf8("Límites rectangulares"), pagina);
    auto* g = new QGridLayout(fra);
    struct Fila {
        QLineEdit** caja;
        const char* nombre;
        const char* antes;
        const char* despues;
    };
    // The five rows of the page, top to bottom. The scale has no unit text after its box.
    const Fila filas[] = {{&txtRecEscala, "txtRecEscala", "Escala de dibujo:", ""},
                          {&txtRecXOrigen, "txtRecXOrigen", "X Origen:", "metros terreno."},
                          {&txtRecYOrigen, "txtRecYOrigen", "Y Origen:", "metros terreno."},
                          {&txtRecAncho, "txtRecAncho", "Ancho (x):", "cms. papel."},
                          {&txtRecAlto, "txtRecAlto", "Alto (y):", "cms. papel."}};
    int f = 0;
    for (const Fila& r : filas) {
        *r.caja = Caja(r.nombre);
        g->addWidget(Rotulo(r.antes, fra), f, 0);
        g->addWidget(*r.caja, f, 1);
        g->addWidget(Rotulo(r.despues, fra), f, 2);
        ++f;
    }
    cmdPtsRef = Boton("Cargar de Puntos de &Referencia", "cmdPtsRef");
    cmdAjustarHoja = Boton("Ajustar al tamaño de la &hoja de papel", "cmdAjustarHoja");
    // After the loop f is 5, so the two buttons take rows 5 and 6.
    g->addWidget(cmdPtsRef, f++, 0, 1, 3);
    g->addWidget(cmdAjustarHoja, f, 0, 1, 3);
    v->addWidget(fra);
    return pagina;
}

QWidget* frmDatPlot::PaginaTrapezoide() {
    auto* pagina = new QWidget(this);
    pagina->setObjectName("picTrapezoide");
    auto* v = new QVBoxLayout(pagina);
    auto* fra = new QGroupBox(QString::fromUtf8("Límites trapezoidales"), pagina);
    auto* g = new QGridLayout(fra);
    txtTraEscala = Caja("txtTraEscala");
    g->addWidget(Rotulo("Escala de dibujo:", fra), 0, 0);
    g->addWidget(txtTraEscala, 0, 1);
    const char* nombres[] = {"txtTraXii", "txtTraYii", "txtTraXsi", "txtTraYsi",
                             "txtTraXsd", "txtTraYsd", "txtTraXid", "txtTraYid"};
    const char* rotulos[] = {"XSO inferior izquierda:", "YSO inferior izquierda:", "XNO superior izquierda:",
                             "YNO superior izquierda:", "XNE superior derecha:",   "YNE superior derecha:",
                             "XSE inferior derecha:",   "YSE inferior derecha:"};
    // On screen from top to bottom NO, NE, SE, SO; the tab order visits SO first.
    const int filaPantalla[] = {7, 8, 1, 2, 3, 4, 5, 6};
    // The scale takes row 0 and the turn options start at row 9. For example, index 0 (Xii) goes
    // to row 7 and index 2 (Xsi) to row 1.
    for (int i = 0; i < 8; ++i) {
        txtTra[i] = Caja(nombres[i]);
        g->addWidget(Rotulo(rotulos[i], fra), filaPantalla[i], 0);
        g->addWidget(txtTra[i], filaPantalla[i], 1);
        g->addWidget(Rotulo("metros terreno.", fra), filaPantalla[i], 2);
    }
    chkTraRotarTextos = new QCheckBox(QString::fromUtf8("Rotar rótulos para corresponder 0º con lado inferior."), fra);
    chkTraLadoInferior = new QCheckBox("Rotar lado inferior para hacer paralelo al papel.", fra);
    cmdOrtos = Boton("Cargar desde Referencias de &Ortofotos", "cmdOrtos");
    g->addWidget(chkTraRotarTextos, 9, 0, 1, 3);
    g->addWidget(chkTraLadoInferior, 10, 0, 1, 3);
    g->addWidget(cmdOrtos, 11, 0, 1, 3);
    v->addWidget(fra);
    return pagina;
}

void frmDatPlot::Construye() {
    // All three pages go into the same layout hidden; MostrarPagina shows one at a time.
    auto* v = new QVBoxLayout(this);
    picGeneral = PaginaGeneral();
    picRectangulo = PaginaRectangulo();
    picTrapezoide = PaginaTrapezoide();
    for (QWidget* p : {picGeneral, picRectangulo, picTrapezoide}) {
        v->addWidget(p);
        p->hide();
    }
    cmdAceptar = Boton("Im&primir", "cmdAceptar");
    cmdCancelar = Boton("&Cerrar", "cmdCancelar");
    cmdAvanzado = Boton("&Avanzado", "cmdAvanzado");
    // The Avanzado button is made but stays hidden; MostrarPagina hides it again on every page
    // change.
    cmdAvanzado->hide();
    v->addLayout(Pie(lblCopyRight, {cmdAceptar, cmdCancelar, cmdAvanzado}));

    // Tab order of the pages.
    setTabOrder(txtTraEscala, txtTra[0]);
    // The corner boxes are chained in array order (Xii first), not in their on-screen order.
    for (int i = 0; i + 1 < 8; ++i) setTabOrder(txtTra[i], txtTra[i + 1]);
    QWidget* minuta[] = {chkEje,     txtGrosorEje, chkColorEje, txtDistDiv, chkEscala, txtTamEsc, txtPosXEsc,
                         txtPosYEsc, chkTitulo,    txtTamTit,   txtPosXTit, txtPosYTit, txtTitulo};
    // On the sheet frame each check is followed by its own boxes in the tab order.
    for (std::size_t i = 0; i + 1 < std::size(minuta); ++i) setTabOrder(minuta[i], minuta[i + 1]);

    for (QLineEdit* c : {txtXOrigen, txtYOrigen, txtCoefText, txtCoefSimb, txtCoefLin, txtCoefGrosor})
        c->setMaximumWidth(90);
    for (QLineEdit* c : {txtRecEscala, txtRecXOrigen, txtRecYOrigen, txtRecAncho, txtRecAlto, txtTraEscala})
        c->setAlignment(Qt::AlignRight);
    for (QLineEdit* c : txtTra) c->setAlignment(Qt::AlignRight);
    // Every box whose object name is in the field table takes that table's length and is watched
    // with CompruebaCaja. Names the dialog does not have are skipped.
    for (const trazado::CampoTrazado& campo : trazado::CamposTrazado()) {
        auto* caja = findChild<QLineEdit*>(campo.control);
        if (!caja) continue;
        caja->setMaxLength(static_cast<int>(campo.largo));
        Vigila(caja, [this, caja] { return CompruebaCaja(caja); });
    }
    Vigila(txtTitulo, [this] { return CompruebaTitulo(); });
    Exime(cmdCancelar);

    // Only an option becoming checked runs its handler, so switching between two options runs one
    // handler once. Nothing runs while aplicando_ is set, and errors are shown titled with the
    // window's caption.
    const auto alElegir = [this](QRadioButton* o, auto f) {
        connect(o, &QRadioButton::toggled, this, [this, f](bool activa) {
            if (activa && !aplicando_) PasoProtegido(f, Titulo());
        });
    };
    alElegir(optArgActual, [this] { optArgActual_Click(); });
    alElegir(optArgOtro, [this] { optArgOtro_Click(); });
    alElegir(optSelTodos, [this] { optSel_Click(trazado::SelTodos); });
    alElegir(optSelActivos, [this] { optSel_Click(trazado::SelActivos); });
    const std::int16_t modos[] = {trazado::Sel1, trazado::Sel2, trazado::Sel3, trazado::Sel4};
    for (int i = 0; i < 4; ++i) alElegir(optSel[i], [this, m = modos[i]] { optSel_Click(m); });
    alElegir(optRectangulo, [this] { optLimites_Click(); });
    alElegir(optTrapezoide, [this] { optLimites_Click(); });
    alElegir(optVertical, [this] { Orienta(1); });
    alElegir(optHorizontal, [this] { Orienta(2); });
    // Checks run their handler both when checked and when cleared.
    const auto alMarcar = [this](QCheckBox* c, auto f) {
        connect(c, &QCheckBox::toggled, this, [this, f](bool) {
            if (!aplicando_) PasoProtegido(f, Titulo());
        });
    };
    alMarcar(chkFondo, [this] { chkFondo_Click(); });
    alMarcar(chkIDRef, [this] { chkIDRef_Click(); });
    alMarcar(chkEje, [this] { HabilitarEje(chkEje->isChecked()); });
    alMarcar(chkEscala, [this] { HabilitarEscala(chkEscala->isChecked()); });
    alMarcar(chkTitulo, [this] { HabilitarTitulo(chkTitulo->isChecked()); });
    alMarcar(chkMinutaStd, [this] { HabilitarMinuta(chkMinutaStd->isChecked()); });
    // Buttons do not look at aplicando_; a click always runs its handler.
    const auto alPulsar = [this](QPushButton* b, auto f) {
        connect(b, &QPushButton::clicked, this, [this, f] { PasoProtegido(f, Titulo()); });
    };
    alPulsar(cmdAceptar, [this] { cmdAceptar_Click(); });
    // Closing goes through closeEvent, which asks PuedeCerrar.
    alPulsar(cmdCancelar, [this] { close(); });
    alPulsar(cmdArgExaminar, [this] { cmdArgExaminar_Click(); });
    alPulsar(cmdSeleccion, [this] { cmdSeleccion_Click(); });
    alPulsar(cmdLimites, [this] { cmdLimites_Click(); });
    alPulsar(cmdAjustarHoja, [this] { cmdAjustarHoja_Click(); });
    alPulsar(cmdPtsRef, [this] { cmdPtsRef_Click(); });
    alPulsar(cmdOrtos, [this] { cmdOrtos_Click(); });
}

// ---- Life cycle -----------------------------------------------------------------

int frmDatPlot::exec() {
    // Form_Load runs before the dialog is shown. If it gave up, because no document was had or a
    // failed printer led to a granted close, the dialog returns Rejected without appearing.
    Form_Load();
    // No document could be had: the dialog goes without asking.
    if (SalirSinPreguntar_ || cierrePendiente_) return QDialog::Rejected;
    return DialogoGrafico::exec();
}

void frmDatPlot::Form_Load() {
    // Each load step is protected separately so one failure does not stop the rest.
    const auto paso = [this](auto&& f) { PasoProtegido(f, Titulo()); };
    setWindowTitle("Imprimir");
    SalirSinPreguntar_ = Imprimiendo_ = false;
    paso([&] { MostrarPagina(0); });
    lblArchivo->clear();
    lblEscalaRef->clear();
    lblEscalaDib->clear();
    txtTraEscala->setText("1,00");
    txtRecEscala->setText("1,00");
    cmdAceptar->setEnabled(false);
    cmdAceptar->setText("Im&primir");
    // The family is the first eight characters of the caption. It names the folders of graphic
    // files and images used for the disk dialog and background pictures.
    const std::string familia = textoFamilia_.substr(0, 8);
    lblCopyRight->setText(Q(familia));
    paso([&] { PathDatGraf_ = CarpetaCalculo(familia, "DatGraf"); });
    paso([&] { PathDatImag_ = CarpetaCalculo(familia, "DatImag"); });
    txtXOrigen->setText("25,00");
    txtYOrigen->setText("10,00");
    // The orientation is set silently and then applied once through Orienta, instead of through
    // the toggle handler.
    aplicando_ = true;
    optVertical->setChecked(false);
    optHorizontal->setChecked(true);
    aplicando_ = false;
    paso([&] { Orienta(2); });
    // An initialised current document is chosen at once. Otherwise the disk option is forced and
    // the open dialog comes up straight away.
    if (valDatActual_ && valDatActual_->Inicializado()) {
        aplicando_ = true;
        optArgOtro->setChecked(false);
        optArgActual->setChecked(true);
        aplicando_ = false;
        paso([&] { optArgActual_Click(); });
    } else {
        optArgActual->setEnabled(false);
        aplicando_ = true;
        optArgOtro->setChecked(true);
        aplicando_ = false;
        cmdArgExaminar->setEnabled(true);
        bool cancelado = true;
        paso([&] { cancelado = AbrirArchivoDisco(); });
        // A cancelled choice or no document at all makes exec return without showing the dialog.
        if (cancelado || !DatTrazar_) SalirSinPreguntar_ = true;
    }
    optSalVistaP->setChecked(false);
    optSalPrinter->setChecked(true);
    MuestraSalida();
    paso([&] {
        // The drawing-scale label shows the scale box of the limits kind now chosen, written
        // plainly by TextoNumero.
        const QLineEdit* escala = optTrapezoide->isChecked() ? txtTraEscala : txtRecEscala;
        lblEscalaDib->setText(Q(trazado::TextoNumero(defGeneral::ValNum(S(escala->text())))));
    });
    // Only printer output is offered; the preview option is unchecked, disabled and hidden.
    optSalVistaP->setEnabled(false);
    optSalVistaP->hide();
    resize(sizeHint());
}

void frmDatPlot::MuestraSalida() {
    // The printer's name is read afresh on each call, so it is called again after each run.
    const Impresora* imp = valclP_ ? valclP_->ImpresoraActual() : nullptr;
    optSalPrinter->setText(Q("Impresora predeterminada " + (imp ? imp->Nombre() : std::string())));
}

void frmDatPlot::MostrarPagina(int pagina) {
    // Asking for the page already shown changes nothing, focus included.
    if (pagina == Pagina_) return;
    for (QWidget* p : {picGeneral, picRectangulo, picTrapezoide}) p->hide();
    // Any number other than 1 or 2 shows the general page.
    QWidget* mostrada = pagina == 1 ? picRectangulo : pagina == 2 ? picTrapezoide : picGeneral;
    mostrada->show();
    cmdAvanzado->hide();
    // Limits pages hide "&Cerrar", turn the button into "&Aceptar" and focus their scale box. The
    // general page brings "&Cerrar" and "Im&primir" back. Focus returns to "&Límites" only when
    // coming back from a limits page, since Pagina_ still holds the previous page here.
    if (pagina == 1 || pagina == 2) {
        cmdCancelar->hide();
        cmdAceptar->setText("&Aceptar");
        (pagina == 1 ? txtRecEscala : txtTraEscala)->setFocus();
    } else {
        cmdCancelar->show();
        cmdAceptar->setText("Im&primir");
        if (Pagina_ == 1 || Pagina_ == 2) cmdLimites->setFocus();
    }
    Pagina_ = pagina;
    resize(sizeHint());
}

std::string frmDatPlot::Titulo() const { return S(windowTitle()); }

// With the exit flag set the dialog closes without asking. On a limits page, or while printing
// with "&Cerrar" disabled, it beeps and refuses. Otherwise the operator answers Yes or No.
bool frmDatPlot::PuedeCerrar() {
    if (SalirSinPreguntar_) return true;
    if (Pagina_ != 0 || !cmdCancelar->isEnabled()) {
        avisos().Pitido();
        return false;
    }
    return avisos().Mensaje("¿ Realmente desea cerrar " + Titulo() + " ?", vbYesNo + vbQuestion, Titulo()) == vbYes;
}

void frmDatPlot::PideCierre() {
    if (!PuedeCerrar()) return;
    // The pending close is remembered so that exec, if Form_Load is still running, returns without
    // showing the dialog.
    cierrePendiente_ = true;
    if (isVisible()) QDialog::done(QDialog::Rejected);
}

void frmDatPlot::closeEvent(QCloseEvent* e) {
    bool cerrar = false;
    // If PuedeCerrar throws, cerrar stays false and the window stays open.
    PasoProtegido([&] { cerrar = PuedeCerrar(); }, Titulo());
    if (cerrar) {
        e->accept();
        QDialog::done(QDialog::Rejected);
    } else {
        e->ignore();
    }
}

void frmDatPlot::keyPressEvent(QKeyEvent* e) {
    // Escape never closes the dialog, and Enter never presses a button.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;
    DialogoGrafico::keyPressEvent(e);
}

bool frmDatPlot::eventFilter(QObject* objeto, QEvent* evento) {
    // Escape presses reaching the filter are consumed here too, not only in keyPressEvent.
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape) return true;
    return DialogoGrafico::eventFilter(objeto, evento);
}

// ---- The document and its settings into the controls -----------------------------

trazado::ControlesTrazado frmDatPlot::Controles() const {
    // A snapshot of every control, the form the trazado functions read and fill; Aplica writes one
    // back.
    trazado::ControlesTrazado c;
    c.lblArchivo = S(lblArchivo->text());
    c.lblEscalaRef = S(lblEscalaRef->text());
    c.lblEscalaDib = S(lblEscalaDib->text());
    c.aceptar = cmdAceptar->isEnabled();
    c.txtTraEscala = S(txtTraEscala->text());
    for (int i = 0; i < 8; ++i) c.esquinas[i] = S(txtTra[i]->text());
    c.chkTraRotarTextos = chkTraRotarTextos->isChecked();
    c.chkTraLadoInferior = chkTraLadoInferior->isChecked();
    // One enabled state stands for both turn options, taken from chkTraLadoInferior; Aplica sets
    // both from it.
    c.traGirosHabilitados = chkTraLadoInferior->isEnabled();
    c.txtRecEscala = S(txtRecEscala->text());
    c.txtRecXOrigen = S(txtRecXOrigen->text());
    c.txtRecYOrigen = S(txtRecYOrigen->text());
    c.txtRecAncho = S(txtRecAncho->text());
    c.txtRecAlto = S(txtRecAlto->text());
    c.trapezoide = optTrapezoide->isChecked();
    c.orientacion = optVertical->isChecked() ? 1 : 2;
    c.txtXOrigen = S(txtXOrigen->text());
    c.txtYOrigen = S(txtYOrigen->text());
    c.lblXOrigen = S(lblXOrigen->text());
    c.lblYOrigen = S(lblYOrigen->text());
    // The first checked option wins. With none checked, the mode is "Activos en impresora".
    c.seleccion = optSelTodos->isChecked() ? trazado::SelTodos
                  : optSel[0]->isChecked() ? trazado::Sel1
                  : optSel[1]->isChecked() ? trazado::Sel2
                  : optSel[2]->isChecked() ? trazado::Sel3
                  : optSel[3]->isChecked() ? trazado::Sel4
                                           : trazado::SelActivos;
    // 0 is black, 1 screen colours, 2 printer colours; with none checked the mode is 2.
    c.modoColor = optColorBN->isChecked() ? 0 : optColorV->isChecked() ? 1 : 2;
    c.txtCoefText = S(txtCoefText->text());
    c.txtCoefSimb = S(txtCoefSimb->text());
    c.txtCoefLin = S(txtCoefLin->text());
    c.txtCoefGrosor = S(txtCoefGrosor->text());
    c.lblCoefText = S(lblCoefText->text());
    c.lblCoefSimb = S(lblCoefSimb->text());
    c.lblCoefLin = S(lblCoefLin->text());
    c.lblCoefGrosor = S(lblCoefGrosor->text());
    c.chkFondo = chkFondo->isChecked();
    c.fondoHabilitado = chkFondo->isEnabled();
    c.chkIDRef = chkIDRef->isChecked();
    c.idRefHabilitado = chkIDRef->isEnabled();
    c.chkMinutaStd = chkMinutaStd->isChecked();
    c.chkEje = chkEje->isChecked();
    c.chkEscala = chkEscala->isChecked();
    c.chkTitulo = chkTitulo->isChecked();
    c.chkColorEje = chkColorEje->isChecked();
    c.txtGrosorEje = S(txtGrosorEje->text());
    c.txtDistDiv = S(txtDistDiv->text());
    c.txtTamEsc = S(txtTamEsc->text());
    c.txtPosXEsc = S(txtPosXEsc->text());
    c.txtPosYEsc = S(txtPosYEsc->text());
    c.txtTamTit = S(txtTamTit->text());
    c.txtPosXTit = S(txtPosXTit->text());
    c.txtPosYTit = S(txtPosYTit->text());
    c.txtTitulo = S(txtTitulo->text());
    return c;
}

void frmDatPlot::Aplica(const trazado::ControlesTrazado& c) {
    // Held for the whole write so the setChecked calls below run no handler; the callers run the
    // ones they need afterwards.
    aplicando_ = true;
    lblArchivo->setText(Q(c.lblArchivo));
    lblEscalaRef->setText(Q(c.lblEscalaRef));
    lblEscalaDib->setText(Q(c.lblEscalaDib));
    cmdAceptar->setEnabled(c.aceptar);
    txtTraEscala->setText(Q(c.txtTraEscala));
    for (int i = 0; i < 8; ++i) txtTra[i]->setText(Q(c.esquinas[i]));
    chkTraRotarTextos->setChecked(c.chkTraRotarTextos);
    chkTraLadoInferior->setChecked(c.chkTraLadoInferior);
    chkTraRotarTextos->setEnabled(c.traGirosHabilitados);
    chkTraLadoInferior->setEnabled(c.traGirosHabilitados);
    txtRecEscala->setText(Q(c.txtRecEscala));
    txtRecXOrigen->setText(Q(c.txtRecXOrigen));
    txtRecYOrigen->setText(Q(c.txtRecYOrigen));
    txtRecAncho->setText(Q(c.txtRecAncho));
    txtRecAlto->setText(Q(c.txtRecAlto));
    (c.trapezoide ? optTrapezoide : optRectangulo)->setChecked(true);
    txtXOrigen->setText(Q(c.txtXOrigen));
    txtYOrigen->setText(Q(c.txtYOrigen));
    lblXOrigen->setText(Q(c.lblXOrigen));
    lblYOrigen->setText(Q(c.lblYOrigen));
    // Any mode other than the five named ones checks "Activos en impresora".
    QRadioButton* sel = c.seleccion == trazado::SelTodos ? optSelTodos
                        : c.seleccion == trazado::Sel1   ? optSel[0]
                        : c.seleccion == trazado::Sel2   ? optSel[1]
                        : c.seleccion == trazado::Sel3   ? optSel[2]
                        : c.seleccion == trazado::Sel4   ? optSel[3]
                                                         : optSelActivos;
    sel->setChecked(true);
    (c.modoColor == 0 ? optColorBN : c.modoColor == 1 ? optColorV : optColorP)->setChecked(true);
    txtCoefText->setText(Q(c.txtCoefText));
    txtCoefSimb->setText(Q(c.txtCoefSimb));
    txtCoefLin->setText(Q(c.txtCoefLin));
    txtCoefGrosor->setText(Q(c.txtCoefGrosor));
    lblCoefText->setText(Q(c.lblCoefText));
    lblCoefSimb->setText(Q(c.lblCoefSimb));
    lblCoefLin->setText(Q(c.lblCoefLin));
    lblCoefGrosor->setText(Q(c.lblCoefGrosor));
    chkFondo->setChecked(c.chkFondo);
    chkFondo->setEnabled(c.fondoHabilitado);
    chkIDRef->setChecked(c.chkIDRef);
    chkIDRef->setEnabled(c.idRefHabilitado);
    chkMinutaStd->setChecked(c.chkMinutaStd);
    chkEje->setChecked(c.chkEje);
    chkEscala->setChecked(c.chkEscala);
    chkTitulo->setChecked(c.chkTitulo);
    chkColorEje->setChecked(c.chkColorEje);
    txtGrosorEje->setText(Q(c.txtGrosorEje));
    txtDistDiv->setText(Q(c.txtDistDiv));
    txtTamEsc->setText(Q(c.txtTamEsc));
    txtPosXEsc->setText(Q(c.txtPosXEsc));
    txtPosYEsc->setText(Q(c.txtPosYEsc));
    txtTamTit->setText(Q(c.txtTamTit));
    txtPosXTit->setText(Q(c.txtPosXTit));
    txtPosYTit->setText(Q(c.txtPosYTit));
    txtTitulo->setText(Q(c.txtTitulo));
    aplicando_ = false;
}

void frmDatPlot::CargarDatosTrazado() {
    // Without an initialised document the dialog forgets it and printing is disabled.
    if (!DatTrazar_ || !DatTrazar_->Inicializado()) {
        DatTrazar_ = nullptr;
        lblArchivo->clear();
        cmdAceptar->setEnabled(false);
        return;
    }
    trazado::PapelTrazado papel;
    // Without a pen the printable extent is taken as 1 by 1.
    papel.xMax = [this] { return valclP_ ? valclP_->XMax() : 1.0; };
    papel.yMax = [this] { return valclP_ ? valclP_->YMax() : 1.0; };
    // The boxes are written to the controls first because Orienta's printer set-up reads them from
    // there. The results are then read back into c, so the later Aplica keeps them.
    papel.orienta = [this](int orientacion, trazado::ControlesTrazado& c) {
        txtXOrigen->setText(Q(c.txtXOrigen));
        txtYOrigen->setText(Q(c.txtYOrigen));
        Orienta(orientacion);
        c.orientacion = orientacion;
        c.txtXOrigen = S(txtXOrigen->text());
        c.txtYOrigen = S(txtYOrigen->text());
        c.lblXOrigen = S(lblXOrigen->text());
        c.lblYOrigen = S(lblYOrigen->text());
    };
    // The reference scale stays 1 if reading it fails.
    EscalaRefDoc_ = 1;
    PasoProtegido([&] { EscalaRefDoc_ = trazado::EscalaReferencia(DatTrazar_->EscalaRef()); });
    // The current controls are the starting point, so anything the fill leaves alone keeps what
    // the dialog showed.
    const trazado::ControlesTrazado c = trazado::CargarDatosTrazado(*DatTrazar_, papel, Parametros_, Controles());
    Aplica(c);
    // Aplica ran no handlers, so the display mode is set on the document and the Editar button's
    // state is set here.
    PasoProtegido([&] { optSel_Click(c.seleccion); }, Titulo());
    // The sheet boxes follow the applied checks; HabilitarMinuta runs last so the standard sheet
    // overrides the other three.
    HabilitarEje(chkEje->isChecked());
    HabilitarEscala(chkEscala->isChecked());
    HabilitarTitulo(chkTitulo->isChecked());
    HabilitarMinuta(chkMinutaStd->isChecked());
}

// ---- Option handlers --------------------------------------------------------------

void frmDatPlot::optArgActual_Click() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The current document is no longer initialised: the disk option is forced and the current one
    // disabled.
    if (!valDatActual_ || !valDatActual_->Inicializado()) {
        aplicando_ = true;
        optArgActual->setChecked(false);
        optArgOtro->setChecked(true);
        aplicando_ = false;
        optArgActual->setEnabled(false);
        cmdArgExaminar->setEnabled(true);
    } else {
        cmdArgExaminar->setEnabled(false);
        // The current document replaces any disk one; the reset frees the disk document once
        // DatTrazar_ no longer points to it.
        DatTrazar_ = valDatActual_;
        DatDisco_.reset();
        PasoProtegido([&] { CargarDatosTrazado(); }, Titulo());
    }
    QApplication::restoreOverrideCursor();
}

// Choosing the disk option only enables Examinar; the document changes when a file is opened.
void frmDatPlot::optArgOtro_Click() { cmdArgExaminar->setEnabled(true); }

void frmDatPlot::optSel_Click(std::int16_t modo) {
    // Without an open document there is no display mode to set.
    if (DatTrazar_ && DatTrazar_->Inicializado()) DatTrazar_->FijaModoVisualizacion(modo);
    // "Editar Selecciones 1-4" is enabled only for Selección 1 to 4.
    cmdSeleccion->setEnabled(modo != trazado::SelTodos && modo != trazado::SelActivos);
}

bool frmDatPlot::AbrirArchivoDisco() {
    bool cancelado = false;
    std::optional<DatINI> d = trazado::AbrirArchivoDisco(textoFamilia_, PathDatGraf_, PathDatImag_, Titulo(), cancelado);
    // Returns true only when the choice was given up; a refused file returns false and leaves the
    // controls as they were.
    if (!d) return cancelado;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ProcesaEventos();
    auto nuevo = std::make_unique<clDat>();
    clDat* abierto = nuevo.get();
    // DatTrazar_ moves to the new document before the move assignment destroys the previous disk
    // document.
    DatTrazar_ = abierto;
    DatDisco_ = std::move(nuevo);
    try {
        abierto->Inicio(*d, &geometria_, "");
        CargarDatosTrazado();
    } catch (const ErrorSistema& e) {
        // The controls keep what they showed; the run refuses the document.
        QApplication::restoreOverrideCursor();
        trazado::MensajeError(e, Titulo());
        return false;
    } catch (...) {
        QApplication::restoreOverrideCursor();
        AvisaErrorInesperado(Titulo());
        return false;
    }
    QApplication::restoreOverrideCursor();
    // An opened file returns false like a failed one: false means only that the choice was not
    // given up.
    return false;
}

void frmDatPlot::chkFondo_Click() {
    // The reference-image option is offered only when the open document has a reference image.
    const bool hayIDRef = DatTrazar_ && DatTrazar_->Inicializado() && DatTrazar_->HayImagenReferencia();
    aplicando_ = true;
    // Drawing the background turns both trapezoid turn options off and disables them, and sets the
    // width coefficient to 2.00. Clearing it enables them again, with the width at 2.00 if the
    // reference image is still drawn, else 1.00. aplicando_ keeps the cleared reference check from
    // running its own handler.
    if (chkFondo->isChecked()) {
        chkTraLadoInferior->setChecked(false);
        chkTraRotarTextos->setChecked(false);
        chkTraLadoInferior->setEnabled(false);
        chkTraRotarTextos->setEnabled(false);
        txtCoefGrosor->setText("2.00");
        if (hayIDRef) {
            chkIDRef->setEnabled(true);
        } else {
            chkIDRef->setChecked(false);
            chkIDRef->setEnabled(false);
        }
    } else {
        chkTraLadoInferior->setEnabled(true);
        chkTraRotarTextos->setEnabled(true);
        if (hayIDRef) {
            chkIDRef->setEnabled(true);
            txtCoefGrosor->setText(chkIDRef->isChecked() ? "2.00" : "1.00");
        } else {
            chkIDRef->setChecked(false);
            chkIDRef->setEnabled(false);
            txtCoefGrosor->setText("1.00");
        }
    }
    aplicando_ = false;
    // The "VR=" label is set after aplicando_ is cleared, from the text the box now holds.
    lblCoefGrosor->setText("VR=" + txtCoefGrosor->text());
}

void frmDatPlot::chkIDRef_Click() {
    // The width coefficient is 2.00 while either picture is drawn, 1.00 when neither is.
    txtCoefGrosor->setText(chkIDRef->isChecked() || chkFondo->isChecked() ? "2.00" : "1.00");
    lblCoefGrosor->setText("VR=" + txtCoefGrosor->text());
}

void frmDatPlot::optLimites_Click() {
    // The scale box of the chosen kind checked as if it were left; its
    // refusal keeps nothing here (the box is on its own page).
    CompruebaCaja(optTrapezoide->isChecked() ? txtTraEscala : txtRecEscala, true);
}

void frmDatPlot::Orienta(int orientacion) {
    // The options change silently so their toggle handler does not call Orienta again. 1 is
    // vertical; any other value counts as horizontal.
    aplicando_ = true;
    optVertical->setChecked(orientacion == 1);
    optHorizontal->setChecked(orientacion != 1);
    aplicando_ = false;
    imgVertical->setVisible(orientacion == 1);
    imgHorizontal->setVisible(orientacion != 1);
    AjustarImpresora();
}

void frmDatPlot::AjustarImpresora() {
    // Without a pen nothing changes: boxes and labels keep their texts.
    if (!valclP_) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ProcesaEventos();
    const trazado::PapelAjustado r = trazado::AjustarImpresora(*valclP_, optVertical->isChecked(),
                                                               S(txtXOrigen->text()), S(txtYOrigen->text()));
    QApplication::restoreOverrideCursor();
    // A printer that cannot start asks to close the dialog. If the close is granted nothing more
    // is written; if refused, the boxes are still rewritten below.
    if (!r.iniciada) {
        const Impresora* imp = valclP_->ImpresoraActual();
        avisos().Mensaje("No se pudo inicializar la impresora " + (imp ? imp->Nombre() : std::string()),
                         vbOKOnly + vbCritical, Titulo());
        PideCierre();
        if (cierrePendiente_) return;
    }
    // The "Max." labels change only when the set-up returned them.
    if (!r.lblXOrigen.empty()) {
        lblXOrigen->setText(Q(r.lblXOrigen));
        lblYOrigen->setText(Q(r.lblYOrigen));
    }
    txtXOrigen->setText(Q(r.txtXOrigen));
    txtYOrigen->setText(Q(r.txtYOrigen));
    ProcesaEventos();
}

// ---- Furniture ---------------------------------------------------------------------

void frmDatPlot::Habilita(QWidget* w, bool a) {
    // A disabled box is also repainted with the button colour so it looks read-only.
    w->setEnabled(a);
    if (auto* caja = qobject_cast<QLineEdit*>(w)) {
        // Window background when enabled, button face when not.
        QPalette p = caja->palette();
        p.setColor(QPalette::Base, QApplication::palette().color(a ? QPalette::Base : QPalette::Button));
        caja->setPalette(p);
    }
}

void frmDatPlot::HabilitarEje(bool a) {
    for (QWidget* w : {static_cast<QWidget*>(txtGrosorEje), static_cast<QWidget*>(chkColorEje),
                       static_cast<QWidget*>(txtDistDiv)})
        Habilita(w, a);
}

void frmDatPlot::HabilitarEscala(bool a) {
    for (QLineEdit* w : {txtTamEsc, txtPosXEsc, txtPosYEsc}) Habilita(w, a);
}

void frmDatPlot::HabilitarTitulo(bool a) {
    for (QLineEdit* w : {txtTamTit, txtTitulo, txtPosXTit, txtPosYTit}) Habilita(w, a);
}

void frmDatPlot::HabilitarMinuta(bool a) {
    if (a) {
        HabilitarEje(false);
        HabilitarEscala(false);
        HabilitarTitulo(false);
        // The checks are disabled but keep their state, so clearing the standard sheet restores
        // each group as it was.
        for (QCheckBox* c : {chkEje, chkEscala, chkTitulo}) c->setEnabled(false);
        // With the standard sheet only the title text and the crosses' width,
        // colour and distance stay editable.
        for (QWidget* w : {static_cast<QWidget*>(txtTitulo), static_cast<QWidget*>(txtGrosorEje),
                           static_cast<QWidget*>(chkColorEje), static_cast<QWidget*>(txtDistDiv)})
            Habilita(w, true);
    } else {
        // Without the standard sheet each group follows its own check.
        for (QCheckBox* c : {chkEje, chkEscala, chkTitulo}) c->setEnabled(true);
        HabilitarEje(chkEje->isChecked());
        HabilitarEscala(chkEscala->isChecked());
        HabilitarTitulo(chkTitulo->isChecked());
    }
}

// ---- Checks of the boxes -------------------------------------------------------------

bool frmDatPlot::CompruebaCaja(QLineEdit* caja, bool conMensaje) {
    // A box not in the field table is accepted as it is.
    const trazado::CampoTrazado* campo = trazado::BuscaCampo(S(caja->objectName()));
    if (!campo) return true;
    // The limits come from the pen's extent, or 0 without a pen.
    const double xMax = valclP_ ? valclP_->XMax() : 0, yMax = valclP_ ? valclP_->YMax() : 0;
    const trazado::Comprobacion r = trazado::CompruebaCampo(*campo, S(caja->text()), xMax, yMax);
    // A refused value is reported only when conMensaje asks for it, and reselected only when its
    // box is on screen.
    if (!r.valida) {
        if (conMensaje) avisos().Mensaje(r.mensaje, vbOKOnly + vbExclamation, Titulo());
        if (caja->isVisible()) Reselecciona(caja);
        return false;
    }
    // An accepted value is written back in the field's own format.
    caja->setText(Q(r.texto));
    // A scale box also suggests the text, symbol and line coefficients, but not the width. For
    // example, reference 1000 and scale 500 give r = 2: texts and symbols 2 with two decimals,
    // lines held at 1.
    if (caja == txtRecEscala || caja == txtTraEscala) {
        trazado::ControlesTrazado c = Controles();
        trazado::SugiereCoeficientes(EscalaRefDoc_, r.valor, c);
        lblEscalaDib->setText(Q(c.lblEscalaDib));
        txtCoefText->setText(Q(c.txtCoefText));
        txtCoefSimb->setText(Q(c.txtCoefSimb));
        txtCoefLin->setText(Q(c.txtCoefLin));
        lblCoefText->setText(Q(c.lblCoefText));
        lblCoefSimb->setText(Q(c.lblCoefSimb));
        lblCoefLin->setText(Q(c.lblCoefLin));
    }
    return true;
}

bool frmDatPlot::CompruebaTitulo() {
    const std::optional<std::string> t = trazado::CompruebaTitulo(S(txtTitulo->text()));
    // A refused title gets the fixed message and is reselected; an accepted one is written back as
    // CompruebaTitulo returned it.
    if (!t) {
        avisos().Mensaje(trazado::MensajeTitulo, vbOKOnly + vbExclamation, Titulo());
        Reselecciona(txtTitulo);
        return false;
    }
    txtTitulo->setText(Q(*t));
    return true;
}

bool frmDatPlot::CompruebaPagina(int pagina) {
    std::vector<QLineEdit*> cajas;
    // Page 1 checks the rectangle boxes; any other number checks the trapezoid scale and corners.
    if (pagina == 1) {
        cajas = {txtRecEscala, txtRecXOrigen, txtRecYOrigen, txtRecAncho, txtRecAlto};
    } else {
        cajas = {txtTraEscala};
        cajas.insert(cajas.end(), txtTra.begin(), txtTra.end());
    }
    // Checks stop at the first refused box, so only one message shows at a time.
    for (QLineEdit* c : cajas)
        if (!CompruebaCaja(c)) return false;
    return true;
}

// ---- Buttons ---------------------------------------------------------------------------

void frmDatPlot::cmdAceptar_Click() {
    // Pending events run first, so edits still in progress reach the controls before they are
    // read.
    ProcesaEventos();
    if (Pagina_ == 1) {
        // Nothing is kept until every box of the page holds a valid value.
        if (!CompruebaPagina(1)) return;
        trazado::AceptaRectangulo(Controles(), Parametros_);
        MostrarPagina(0);
    } else if (Pagina_ == 2) {
        if (!CompruebaPagina(2)) return;
        // The record already holds the corners even when they are out of order; the page stays
        // open for correction.
        if (trazado::AceptaTrapezoide(Controles(), Parametros_))
            MostrarPagina(0);
        else
            avisos().Mensaje(trazado::MensajeEsquinas(), vbOKOnly + vbExclamation, Titulo());
    } else {
        // A second press during a run only beeps.
        if (Imprimiendo_) return avisos().Pitido();
        // The record is rebuilt from the general page before each run; limits and outline are
        // kept.
        trazado::ReconstruyeParametros(Controles(), Parametros_);
        ProcesaEventos();
        if (!DatTrazar_ || !valclP_) return avisos().Pitido();
        // The dialog is the run's window, so caption, "&Cerrar" and cursor follow the run, and
        // ultimo_ keeps its outcome.
        ultimo_ = trazado::EjecutarTrazado(*DatTrazar_, *valclP_, Parametros_, PathDatImag_, *this);
        // A print to a file moves the next one to a new file.
        MuestraSalida();
    }
}

void frmDatPlot::cmdArgExaminar_Click() { AbrirArchivoDisco(); }

void frmDatPlot::cmdSeleccion_Click() {
    PasoProtegido(
        [&] {
            // The selection editor works on the same document, modally.
            frmCodSel f(this);
            f.valCopyRight(textoFamilia_);
            f.valSoloConsulta(false);
            f.valDat(DatTrazar_);
            f.setWindowIcon(windowIcon());
            f.exec();
        },
        Titulo());
    ProcesaEventos();
    std::int16_t m = trazado::SelTodos;
    // If reading the mode fails, the options stay as they were. Without a document the mode reads
    // 0, which means all codes.
    if (!PasoProtegido([&] { m = DatTrazar_ ? DatTrazar_->ModoVisualizacion() : 0; }, Titulo())) return;
    // Bits are tested in this order, so a mode with several bits takes the first. For example, 256
    // | 8192 gives Activos.
    const std::int16_t modo = (m & trazado::SelActivos) ? trazado::SelActivos
                              : (m & trazado::Sel1)     ? trazado::Sel1
                              : (m & trazado::Sel2)     ? trazado::Sel2
                              : (m & trazado::Sel3)     ? trazado::Sel3
                              : (m & trazado::Sel4)     ? trazado::Sel4
                                                        : trazado::SelTodos;
    aplicando_ = true;
    QRadioButton* sel = modo == trazado::SelTodos ? optSelTodos
                        : modo == trazado::Sel1   ? optSel[0]
                        : modo == trazado::Sel2   ? optSel[1]
                        : modo == trazado::Sel3   ? optSel[2]
                        : modo == trazado::Sel4   ? optSel[3]
                                                  : optSelActivos;
    sel->setChecked(true);
    aplicando_ = false;
    // The option was checked silently, so the mode is applied here.
    optSel_Click(modo);
}

void frmDatPlot::cmdLimites_Click() {
    // The page follows the limits kind; with neither kind checked the click only beeps.
    if (optRectangulo->isChecked())
        MostrarPagina(1);
    else if (optTrapezoide->isChecked())
        MostrarPagina(2);
    else
        avisos().Pitido();
}

void frmDatPlot::cmdAjustarHoja_Click() {
    // Width and height come from the "Max." labels and the origin texts of the general page.
    const trazado::HojaAjustada h = trazado::AjustarHoja(S(lblXOrigen->text()), S(txtXOrigen->text()),
                                                          S(lblYOrigen->text()), S(txtYOrigen->text()));
    txtRecAncho->setText(Q(h.ancho));
    txtRecAlto->setText(Q(h.alto));
}

// The chosen reference point fills the rectangle's origin boxes.
void frmDatPlot::cmdPtsRef_Click() { PuntosRef_.Elige(textoFamilia_, this, txtRecXOrigen, txtRecYOrigen); }

void frmDatPlot::cmdOrtos_Click() {
    std::unique_ptr<SelectorOrtofoto> selector = Ventanas::Crea(Ventanas::frmOrtosSelector);
    RegOrtofoto o;
    // With no selector registered, or nothing chosen, the click only beeps.
    if (!selector || !selector->Elige(o, textoFamilia_, this)) return avisos().Pitido();
    // SO, NO, NE, SE in the order of the corner boxes (Xii, Yii, Xsi, Ysi, Xsd, Ysd, Xid, Yid).
    const double valores[8] = {o.XSO, o.YSO, o.XNO, o.YNO, o.XNE, o.YNE, o.XSE, o.YSE};
    for (int i = 0; i < 8; ++i) txtTra[i]->setText(Q(defGeneral::FormatoNumero(valores[i], 1, 3)));
}

// ---- The run's window ------------------------------------------------------------------

void frmDatPlot::Imprimiendo(bool si, const std::string& titulo) {
    Imprimiendo_ = si;
    setWindowTitle(Q(titulo));
    // While printing, "&Cerrar" is disabled, so PuedeCerrar refuses to close.
    cmdCancelar->setEnabled(!si);
    // The wait cursor is restored at the end only when an override cursor is active.
    if (si)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

// Lets repaints and input through during long steps. Buttons stay live, which is why
// cmdAceptar_Click checks Imprimiendo_.
void frmDatPlot::ProcesaEventos() { QApplication::processEvents(); }
