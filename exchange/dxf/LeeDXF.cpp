// The two DXF runs over the ENTITIES section: the import stores elements of
// the document's codes, the information run only reports.
#include <cmath>
#include <new>

#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"

using namespace defGeneral;
#include "core/documento/OyenteCalculo.h"
#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "core/vocabulario/defGraf.h"

using defGraf::NombreTipoCodigo;
#include "exchange/dxf/LectorDXF.h"
#include "exchange/tablas/ServicioTabla.h"
#include "platform/Archivos.h"

namespace {

// The entity kinds by their numbers in the layer list.
constexpr std::int32_t Numero(TipoEntidadDXF t) { return static_cast<std::int32_t>(t); }
constexpr std::int32_t POINT = Numero(TipoEntidadDXF::Punto), LINE = Numero(TipoEntidadDXF::Linea),
                       TEXT = Numero(TipoEntidadDXF::Texto), POLYLINE = Numero(TipoEntidadDXF::Polilinea),
                       VERTEX = Numero(TipoEntidadDXF::Vertice), SEQEND = Numero(TipoEntidadDXF::FinSecuencia),
                       INSERT = Numero(TipoEntidadDXF::Insercion), ARC = Numero(TipoEntidadDXF::Arco),
                       LWPOLYLINE = Numero(TipoEntidadDXF::PolilineaLW), NoReconocida = 15;

// Code types 201 to 203 are the line kinds. LINE and LWPOLYLINE accept only these. POLYLINE and
// ARC also accept 401, which is tested on its own.
bool EsLinea(std::int16_t tipo) { return tipo >= 201 && tipo <= 203; }

// One run: the import when `dat` is given, the information run otherwise.
class RunDXF {
public:
    // A null `dat` selects the information run. `entrada_` is held by reference, so the EntradaDXF
    // must outlive Ejecuta; the two public entry points build the run and call Ejecuta in the same
    // expression.
    RunDXF(const EntradaDXF& entrada, clDat* dat) : entrada_(entrada), dat_(dat) {}

    ResultadoDXF Ejecuta();

private:
    void Escribe(const std::string& linea) { r_.Informe.push_back(linea); }
    // A section word goes both to the listener's message box, when there is a listener, and to the
    // report.
    void Palabra(const std::string& palabra) {
        if (entrada_.Oyente) entrada_.Oyente->Mensaje(palabra);
        Escribe(palabra);
    }
    void Lee();
    void Entidad(std::int32_t tipo, const std::string& nombre);
    void Importa(std::int32_t tipo, const std::string& nombre);
    void Informa(std::int32_t tipo);
    void VerticeSuelto();
    void Guarda();
    // This is the prefix of an import refusal. It names the code and type of the last accepted
    // layer (`codigo_`, `tipoCodigo_`) and the layer of the entity in `e_`.
    std::string Desde() const {
        return "ERR: Código " + codigo_ + " (transformado desde capa " + e_.Capa + "). Tipo " +
               NombreTipoCodigo(tipoCodigo_) + ". ";
    }

    const EntradaDXF& entrada_;
    clDat* dat_;
    ResultadoDXF r_;
    std::unique_ptr<LectorGruposDXF> grupos_;
    // `lector_` holds a reference to `*grupos_`, so it is used only while `grupos_` is alive,
    // between their creation and `grupos_.reset()`.
    std::unique_ptr<LectorDXF> lector_;
    CapasDXF capas_;
    EntidadDXF e_;
    cldGElto elto_;
    // This sentinel makes the first entity's layer differ from the last one, so that layer is
    // always validated.
    std::string ultimaCapa_ = "[(--)]";
    // This is the verdict on `ultimaCapa_`, reused for every entity until the layer changes.
    bool capaValida_ = false;
    std::string codigo_;
    // This is the layer of the current POLYLINE, copied onto its VERTEX entities. It is empty
    // after a failed polyline or a refused layer.
    std::string capaPolilinea_;
    // `enPolilinea_` is true from an accepted POLYLINE until SEQEND or the next non-vertex entity.
    // `verticeAvisado_` keeps the stray-vertex line to one per run of stray vertices.
    bool enPolilinea_ = false, verticeAvisado_ = false;
    // These are the type of the current code and its size (`DatosCodigo().Valor`), both taken from
    // the document when a layer is accepted. The size is the default width and text height.
    std::int16_t tipoCodigo_ = 0, tamaño_ = 0;
};

// The run writes the header and description, reads the file with a progress bar, and then writes
// the totals, extents and sorted layer list. Any ErrorSistema, bad_alloc or other std::exception
// becomes the error box text. On failure the report keeps every line written so far, followed by
// that text, and Error is set.
ResultadoDXF RunDXF::Ejecuta() {
    OyenteCalculo* oyente = entrada_.Oyente;
    try {
        // DescripcionConTabla always ends with '\n', so the split loop writes a final empty line.
        // For example, "A\nB\n" gives "A", "B" and "".
        const std::string descripcion = DescripcionConTabla(entrada_.Descripcion, entrada_.Tabla);
        Escribe(dat_ ? "IMPORTAR ARCHIVO .DXF" : "INFORMACION DE ARCHIVO .DXF");
        Escribe("");
        std::size_t desde = 0;
        for (;;) {
            const auto fin = descripcion.find('\n', desde);
            if (fin == std::string::npos) {
                Escribe(descripcion.substr(desde));
                break;
            }
            Escribe(descripcion.substr(desde, fin - desde));
            desde = fin + 1;
        }
        Escribe("");
        Escribe(std::string(60, '>'));
        capas_.IniciaListaCapas();

        auto archivo = archivos().AbreLectura(entrada_.Ruta);
        if (!archivo) throw ErrorSistema(53, "No se ha encontrado el archivo");
        grupos_ = std::make_unique<LectorGruposDXF>(std::move(archivo));
        const double longitud = static_cast<double>(grupos_->Longitud());
        if (oyente) oyente->BarInicio("", 0, longitud);
        // The progress step is one fiftieth of the file length, so 1000000 bytes give a step of
        // 20000.
        const auto paso = static_cast<std::int64_t>(std::nearbyint(longitud / 50));
        grupos_->Progreso(paso, [oyente](double v) {
            if (oyente) oyente->BarValor(v);
        });
        // With no document, the information run passes a scale of 1000, which LectorDXF uses for
        // text heights.
        lector_ = std::make_unique<LectorDXF>(*grupos_, r_.Informe, dat_ == nullptr,
                                              dat_ ? dat_->EscalaRef() : 1000.0);
        Lee();
        // The bar is set to full because the last progress step need not reach the exact length.
        if (oyente) oyente->BarValor(longitud);
        grupos_.reset();

        Escribe(std::string(60, '>'));
        Escribe("Final.");
        Escribe("");
        // The import counts stored elements. The information run counts the points admitted by
        // CompruebaCoordenadas.
        if (dat_)
            Escribe("Número de elementos guardados: " + std::to_string(r_.Guardados));
        else
            Escribe("Número de puntos: " + std::to_string(capas_.Puntos));
        Escribe("");
        // The extents cover only admitted points.
        Escribe("XMin = " + FormatoNumero(capas_.XMin, 1, 2) + " YMin = " + FormatoNumero(capas_.YMin, 1, 2) +
                " ZMin = " + FormatoNumero(capas_.ZMin, 1, 2));
        Escribe("XMax = " + FormatoNumero(capas_.XMax, 1, 2) + " YMax = " + FormatoNumero(capas_.YMax, 1, 2) +
                " ZMax = " + FormatoNumero(capas_.ZMax, 1, 2));
        Escribe("");
        Escribe("Número de capas: " + std::to_string(capas_.Capas().size()));
        Escribe("");
        for (const CapaDXF& c : capas_.CapasOrdenadas()) {
            std::string l = "Capa: " + c.Nombre + "  Código: " + c.Codigo + "  Tipo/s:  ";
            for (std::size_t k = 0; k < c.Tipos.size(); ++k)
                if (c.Tipos[k]) l += NombreEntidad(static_cast<std::int32_t>(k)) + "  ";
            Escribe(l);
        }
        Escribe("");
        if (oyente) oyente->BarFinal();
        // `r_` is a member, so it must be moved explicitly for the return not to copy it.
        return std::move(r_);
    } catch (const ErrorSistema& e) {
        r_.MensajeError = TextoErrorVentana(e.Numero(), e.Descripcion() + " (LeeDXF)");
    } catch (const std::bad_alloc&) {
        r_.MensajeError = TextoErrorVentana(7, "Memoria insuficiente (LeeDXF)");
    } catch (const std::exception& e) {
        r_.MensajeError = TextoErrorVentana(5, std::string(e.what()) + " (LeeDXF)");
    }
    // The failure path also closes the file and finishes the bar, as the success path does.
    grupos_.reset();
    if (oyente) oyente->BarFinal();
    r_.Error = true;
    Escribe("");
    Escribe(r_.MensajeError);
    return std::move(r_);
}

// Only group-0 records between a group 2 "ENTITIES" and the next group 0 "ENDSEC" are read as
// entities. Every other group is skipped one by one.
void RunDXF::Lee() {
    bool enEntidades = false;
    std::string texto;
    double numero = 0;
    while (!grupos_->FinArchivo()) {
        const std::int32_t codigo = lector_->SiguienteGrupo(texto, numero);
        // A negative group code from SiguienteGrupo ends the read just as EOF does.
        if (codigo < 0 || (codigo == 0 && texto == "EOF")) {
            Palabra("EOF");
            return;
        }
        if (codigo == 2 && texto == "ENTITIES") {
            Palabra("ENTITIES");
            enEntidades = true;
            continue;
        }
        if (!enEntidades || codigo != 0) continue;
        if (texto == "ENDSEC") {
            Palabra("ENDSEC");
            enEntidades = false;
            continue;
        }
        const std::string nombre = texto;
        const TipoEntidadDXF clase = TipoEntidadDeNombre(nombre);
        const auto tipo = static_cast<std::int32_t>(clase);
        bool ok = false;
        switch (clase) {
        case TipoEntidadDXF::Ninguna:
            // The groups of an unknown entity are skipped by the loop afterwards, since none of
            // them is group 0.
            Escribe("ERR: " + QuitaBlancos(nombre) + ": Entidad no reconocida.");
            continue;
        // SEQEND carries no fields that need reading, so it always counts as read.
        case TipoEntidadDXF::FinSecuencia: ok = true; break;
        case TipoEntidadDXF::PolilineaLW: ok = lector_->LeerPolilineaLW(e_); break;
        default: ok = lector_->Leer(clase, e_); break;
        }
        // A vertex belongs to the layer of its polyline.
        if (clase == TipoEntidadDXF::Polilinea) capaPolilinea_ = ok ? e_.Capa : std::string();
        if (clase == TipoEntidadDXF::Vertice) e_.Capa = capaPolilinea_;
        if (!ok) {
            Escribe("ERR: " + QuitaBlancos(nombre) + ": No leída. Capa: " + e_.Capa);
            continue;
        }
        Entidad(tipo, nombre);
    }
}

// SEQEND closes an open polyline in the import. It is stored only with enough points: at least 2
// for a line type and at least 3 for 401. In both runs SEQEND clears the polyline flags.
void RunDXF::Entidad(std::int32_t tipo, const std::string& nombre) {
    if (tipo == SEQEND) {
        if (dat_ && enPolilinea_) {
            const std::int16_t t = elto_.Tipo();
            const std::int32_t n = elto_.NPuntos();
            if ((EsLinea(t) && n >= 2) || (t == 401 && n >= 3))
                Guarda();
            else
                Escribe("ERR: Código " + elto_.Codigo() + ". Tipo " + NombreTipoCodigo(t) +
                        ". No tiene suficientes puntos.");
        }
        enPolilinea_ = verticeAvisado_ = false;
        return;
    }
    // An entity with no layer, such as a vertex of a failed or refused polyline, is ignored.
    if (e_.Capa.empty()) return;
    // A layer is validated only when it changes, and never on a VERTEX, which keeps its polyline's
    // verdict. For example, A, A, B, A validates A, then B, then A again.
    if (e_.Capa != ultimaCapa_ && tipo != VERTEX) {
        ultimaCapa_ = e_.Capa;
        capaValida_ = true;
        std::string mensaje;
        // ValidaCapa also makes the layer's code current in the document, so TipoCodigo and
        // DatosCodigo below read that code.
        const bool ok = dat_ ? ValidaCapa(e_.Capa, entrada_.Tabla, *dat_, codigo_, mensaje)
                             : ValidaCapaInformacion(e_.Capa, entrada_.Tabla, codigo_, mensaje);
        if (!ok) {
            Escribe("ERR: " + mensaje);
            capas_.AnotaCapa(tipo, e_.Capa, "??");
            // Vertices that follow are left with an empty layer and dropped.
            capaPolilinea_.clear();
            capaValida_ = false;
            return;
        }
        if (dat_) {
            tipoCodigo_ = dat_->TipoCodigo();
            tamaño_ = dat_->DatosCodigo().Valor;
        }
    }
    // Entities on a refused layer are skipped until the layer changes.
    if (!capaValida_) return;
    if (dat_)
        Importa(tipo, nombre);
    else
        Informa(tipo);
}

void RunDXF::VerticeSuelto() {
    if (!verticeAvisado_) {
        Escribe("ERR: Capa: " + e_.Capa + ": Vértice fuera de polilínea.");
        verticeAvisado_ = true;
    }
}

void RunDXF::Informa(std::int32_t tipo) {
    auto& inf = r_.Informe;
    // In the information run a POLYLINE checks no coordinates itself; only its vertices do, and
    // only while the polyline is open.
    if (tipo == VERTEX) {
        if (enPolilinea_) {
            capas_.CompruebaCoordenadas(e_.Capa, e_.X, e_.Y, e_.Z, inf);
            verticeAvisado_ = false;
        } else {
            VerticeSuelto();
        }
        return;
    }
    enPolilinea_ = tipo == POLYLINE;
    verticeAvisado_ = false;
    capas_.AnotaCapa(tipo, e_.Capa, codigo_);
    switch (tipo) {
    case POINT: case INSERT: case ARC: capas_.CompruebaCoordenadas(e_.Capa, e_.X, e_.Y, e_.Z, inf); break;
    // Texts are checked with z 0 in the information run.
    case TEXT: capas_.CompruebaCoordenadas(e_.Capa, e_.X, e_.Y, 0, inf); break;
    case LINE:
        capas_.CompruebaCoordenadas(e_.Capa, e_.X, e_.Y, e_.Z, inf);
        capas_.CompruebaCoordenadas(e_.Capa, e_.X2, e_.Y2, e_.Z2, inf);
        break;
    case LWPOLYLINE:
        // Lightweight polyline vertices take the entity's elevation as z.
        for (const auto& v : lector_->Vertices()) capas_.CompruebaCoordenadas(e_.Capa, v[0], v[1], e_.Elevacion, inf);
        break;
    default: break;
    }
}

void RunDXF::Guarda() {
    // A negative result from AñadeElto means the document refused the element. `elto_` is then
    // reused for the next entity either way.
    if (dat_->AñadeElto(elto_) < 0)
        Escribe("ERR: No se puede añadir elementos gráficos.");
    else
        ++r_.Guardados;
}

// Each kind is matched against the current code's type. An incompatible kind gets a refusal line,
// and a compatible one starts a new element through `nuevo` and stores it. A layer enters the
// layer list only through `nuevo`.
void RunDXF::Importa(std::int32_t tipo, const std::string& nombre) {
    auto& inf = r_.Informe;
    clDat& dat = *dat_;
    const std::string entidad = NombreEntidad(tipo);
    if (tipo == VERTEX) {
        if (enPolilinea_) {
            capas_.CompruebaCoordenadas(e_.Capa, e_.X, e_.Y, e_.Z, inf);
            elto_.AñadePunto(e_.X, e_.Y, e_.Z);
            verticeAvisado_ = false;
        } else {
            VerticeSuelto();
        }
        return;
    }
    // Any non-vertex entity closes an open polyline without storing it; only SEQEND stores one.
    enPolilinea_ = verticeAvisado_ = false;
    auto nuevo = [&] {
        capas_.AnotaCapa(tipo, e_.Capa, codigo_);
        elto_.Borra();
        elto_.Codigo(dat.NombreCodigo());
        elto_.Tipo(tipoCodigo_);
    };
    auto incompatible = [&] { Escribe(Desde() + "Es incompatible con entidad " + entidad + "."); };
    auto altura = [&] {
        // A height below 1, including the -1 that means none was read, falls back to the code's
        // size.
        elto_.Alto(e_.Alto < 1 ? tamaño_ : e_.Alto);
    };
    (void)nombre;
    switch (tipo) {
    case POINT:
    case INSERT:
        // POINT and INSERT on a 302 code are ignored without a line. Types 101 and 102 store a
        // point, and 102 also gets a centroid from the code's style.
        if (tipoCodigo_ == 302) return;
        if (tipoCodigo_ != 101 && tipoCodigo_ != 102) return incompatible();
        nuevo();
        capas_.CompruebaCoordenadas(e_.Capa, e_.X, e_.Y, e_.Z, inf);
        elto_.X0 = e_.X, elto_.Y0 = e_.Y, elto_.Z0 = e_.Z;
        elto_.Ancho(tamaño_);
        elto_.Angulo = static_cast<float>(e_.Angulo);
        if (tipoCodigo_ == 102) elto_.Centroide(dat.EstiloCodigo());
        return Guarda();
    case LINE:
        if (!EsLinea(tipoCodigo_)) return incompatible();
        nuevo();
        capas_.CompruebaCoordenadas(e_.Capa, e_.X, e_.Y, e_.Z, inf);
        capas_.CompruebaCoordenadas(e_.Capa, e_.X2, e_.Y2, e_.Z2, inf);
        elto_.AñadePunto(e_.X, e_.Y, e_.Z);
        elto_.AñadePunto(e_.X2, e_.Y2, e_.Z2);
        return Guarda();
    case TEXT:
        if (tipoCodigo_ == 301 || tipoCodigo_ == 303) {
            nuevo();
            capas_.CompruebaCoordenadas(e_.Capa, e_.X, e_.Y, e_.Z, inf);
            elto_.X0 = e_.X, elto_.Y0 = e_.Y, elto_.Z0 = e_.Z;
            altura();
            // The width is 0.8 of the height, rounded half to even; a height of 12 gives 9.6,
            // which becomes 10.
            elto_.Ancho(EnteroDXF16(elto_.Alto() * 0.8));
            elto_.Angulo = static_cast<float>(e_.Angulo);
            elto_.Rotulo(e_.Texto);
            if (tipoCodigo_ == 303) elto_.Centroide(dat.EstiloCodigo());
            return Guarda();
        }
        if (tipoCodigo_ == 302) {
            std::string resto = e_.Texto;
            // A label such as ". 125.4" loses its leading ". " and becomes "125.4". The remainder
            // must be a number, which becomes the point's z.
            if (resto.size() >= 3 && resto.compare(0, 2, ". ") == 0) resto.erase(0, 2);
            else if (resto.size() >= 2 && resto[0] == '.') resto.erase(0, 1);
            std::string numero = resto;
            if (!EsNumero(numero)) {
                return Escribe(Desde() + "El rótulo " + e_.Texto + " no es valor válido de Cota(Z). Entidad " +
                               entidad + ".");
            }
            const double z = ValNum(numero);
            nuevo();
            capas_.CompruebaCoordenadas(e_.Capa, e_.X, e_.Y, z, inf);
            elto_.X0 = e_.X, elto_.Y0 = e_.Y, elto_.Z0 = z;
            altura();
            // Here the width is 0.8889 of the height; a height of 18 gives 16.0002, which becomes
            // 16.
            elto_.Ancho(EnteroDXF16(elto_.Alto() * 0.8889));
            elto_.Angulo = static_cast<float>(e_.Angulo);
            return Guarda();
        }
        return incompatible();
    case POLYLINE:
        if (!EsLinea(tipoCodigo_) && tipoCodigo_ != 401) return incompatible();
        nuevo();
        // The points come from the following vertices, and SEQEND stores the element.
        enPolilinea_ = true;
        return;
    case ARC: {
        // A zero sweep or a radius that is not positive, NaN included, is refused before the type
        // test.
        if (e_.Angulo == e_.AnguloFin || !(e_.Radio > 0))
            return Escribe(Desde() + "Valores del arco inválidos en entidad " + entidad + ".");
        if (!EsLinea(tipoCodigo_) && tipoCodigo_ != 401) return incompatible();
        nuevo();
        capas_.CompruebaCoordenadas(e_.Capa, e_.X, e_.Y, e_.Z, inf);
        const double escala = dat.EscalaRef();
        if (escala == 0) throw ErrorSistema(11, "División por cero");
        // The radius in paper units picks the points per full turn. A radius of 10 at scale 1000
        // gives 1, hence N = 72. A quarter arc then gives n = 72 × 0.5 × (π/2)/π = 18 steps, which
        // means 19 points.
        const double papel = e_.Radio * 100 / escala;
        const double N = papel > 5 ? 144 : papel > 0.5 ? 72 : papel > 0.25 ? 36 : 24;
        const double pi = std::acos(-1.0);
        double n = N * 0.5 * (e_.AnguloFin - e_.Angulo) / pi;
        if (n < 3) n = 3;
        const double paso = (e_.AnguloFin - e_.Angulo) / n;
        // The extra tenth of a step keeps the end point despite rounding in the repeated
        // additions.
        for (double a = e_.Angulo; a <= e_.AnguloFin + paso / 10; a += paso)
            elto_.AñadePunto(e_.X + e_.Radio * std::cos(a), e_.Y + e_.Radio * std::sin(a), e_.Z);
        return Guarda();
    }
    case LWPOLYLINE:
        if (!EsLinea(tipoCodigo_)) return incompatible();
        nuevo();
        // All vertices are checked first and then added as points.
        for (const auto& v : lector_->Vertices()) capas_.CompruebaCoordenadas(e_.Capa, v[0], v[1], e_.Elevacion, inf);
        for (const auto& v : lector_->Vertices()) elto_.AñadePunto(v[0], v[1], e_.Elevacion);
        return Guarda();
    default: return;
    }
}

}  // namespace

std::string DescripcionConTabla(const std::string& descripcion, ServicioTabla* tabla) {
    // Both forms end with a newline, with the table's file on a line of its own.
    if (tabla) return descripcion + "\nTabla de Transf. Códigos:\n" + tabla->ArchivoTBF() + "\n";
    return descripcion + "\nNo hay Tabla de Transf. Códigos.\n";
}

ResultadoDXF ImportacionDXF(const EntradaDXF& entrada, clDat& dat) { return RunDXF(entrada, &dat).Ejecuta(); }

ResultadoDXF InformacionDXF(const EntradaDXF& entrada) { return RunDXF(entrada, nullptr).Ejecuta(); }
