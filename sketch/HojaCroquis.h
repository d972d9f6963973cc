#pragma once
// The CU-1 sheet of a parcel's current floor on the paper pen: one print
// document with the floor plotted to the sheet's scale, the frames, the
// north arrow, the title, the printing date and the floor's label, the
// photograph square and the title block with its boxes, then the surface
// tables; an attached document for a list that does not fit. Lengths are
// paper millimetres from the lower-left corner of the printable area.
//
// The sheet never raises: every problem becomes a line of the text it
// returns ("ERR: …" + " Parcela: " + the reference + " Planta: " + the
// floor's code + CR LF), and a sheet cut short by an error is thrown away.
#include <array>
#include <cstdint>
#include <future>
#include <string>
#include <vector>

#include "core/geometria/clMath.h"
#include "platform/Imagen.h"
#include "sketch/SalidaPlantas.h"
#include "sketch/clParcela.h"

class clDat;
class clPlot;
struct DatMUN;

// Where the sheet's parts lie, in paper millimetres: the drawing area
// (a wide, c high), the frame points P[1] to P[8] (P[0] unused) and the
// descriptor as the sheet uses it (re-fitted to the floor when asked).
struct GeometriaHojaCroquis {
    double a = 0, c = 0;
    std::array<PuntoXY, 9> P{};
    // The frame points in terrain units and the terrain units per paper
    // millimetre (scale / 1000).
    std::vector<PuntoXY> Terreno;
    double q = 0;
    DescParcela d;
};

// The sheet's logo, the picture "LogoCU1.bmp" beside the program.
std::string ArchivoLogotipoCroquis();

class HojaCroquis : public DibujoHojaCroquis {
public:
    // The parcel must stay open, with the floor to print as its current
    // floor, while sheets are drawn.
    explicit HojaCroquis(const clParcela& parcela) : parcela_(parcela) {}

    std::string TrazarHojaCroquis(bool usarFecha, double fecha, const std::string& rutaFoto, const DatMUN& mun,
                                  clDat& planta, clPlot& plot, const Imagen* logotipo) override;

    // The sheet's geometry for the parcel's current floor drawn from
    // `planta` (its extent serves the re-fit); raises the run time's
    // overflow for a scale or a centre that is no number.
    static GeometriaHojaCroquis Geometria(const clParcela& parcela, const std::string& codigoPlanta,
                                          const clDat& planta);

    // What the last sheet left: whether it printed a photograph, and the
    // list sent to the attached sheet ("" for none).
    bool FotoImpresa() const { return fotoImpresa_; }
    const std::string& ListaAdjunta() const { return listaAdjunta_; }

    // Surfaces as the sheet writes them: "12346 m²", "1.2346 Ha.".
    static std::string MetrosCuadrados(double superficie);
    static std::string Hectareas(double superficie);
    // A crop: a centroid whose trimmed label is a short code.
    static bool EsCultivo(const DatCENT& c);

    // Text styles of the title block: height, width factor, bold.
    struct Estilo {
        double alto, factor;
        int negrita;
    };

private:
    void Dibuja(bool usarFecha, double fecha, const std::string& rutaFoto, const DatMUN& mun, clDat& planta,
                const Imagen* logotipo);
    void Plano(const DatMUN& mun, clDat& planta);
    // The photograph's picture, loaded on a worker thread from the start of
    // the sheet so that it decodes while the floor is drawn; no load for a
    // sheet without photograph or when its file is missing.
    std::future<PtrImagen> CargaFotografia(const std::string& rutaFoto) const;
    void Fotografia(const std::string& rutaFoto, std::future<PtrImagen> carga);
    void Cajetin(const DatMUN& mun, const Imagen* logotipo);
    void CajetinA(const DatMUN& mun);
    void CajetinB(const DatMUN& mun);
    void CajetinC(const DatMUN& mun);
    void T(const std::string& texto, double dx, double dy, const Estilo& e);
    // The delegation and municipality labels and values at their columns
    // (code, name, code, name).
    void FilaMunicipio(const DatMUN& mun, const std::array<double, 4>& x);
    // The situation street's labels and values at their columns (code,
    // street, number, letter).
    void FilaVia(const std::array<double, 4>& x, double dyRotulo, double dyValor);
    // The urbana reference: its title and its first and last 7 characters.
    void ReferenciaUrbana(double dxTitulo, double dxPrimera, double dxUltima, const std::string& referencia);
    // The reference box of layouts B and C: its cells or its halves.
    void CajaReferencia();
    void CajasSuperioresBC();
    void Linderos();
    // The reference cells of a rústica reference (the line of a reference
    // that does not split), and the stored or trimmed urbana halves.
    // (avisa: whether a reference that does not split gives its line.)
    void ReferenciaRustica(const std::string& referencia, bool avisa = true);

    // ---- Surface tables and the attached list sheet ----
    void Superficies(const DatMUN& mun);
    void BloqueA();
    void BloqueB();
    void BloqueC();
    void BloqueD();
    void BloqueE();
    void BloqueF();
    void BloqueG();
    // "SUPERFICIE PARCELA:" and the parcel in m² at these offsets from the
    // block's corner.
    void Parcela(double a, double b);
    // Block C's uses; the offset below the corner where the floor's totals go.
    double Usos();
    // The floor's total title ("SUPERFICIE TOTAL PLANTA …", "SPF. TOTAL (xN)
    // PLANTAS …", or block E's "SPF. TOTAL PLANTA …") and its surface at r.
    void TotalPlanta(const std::string& unaPlanta, double superficie, double r);
    // Blocks E and F: the built list of centroids (use other than
    // uncovered) or its note; the offset after the floor's total.
    double Construida(const std::vector<DatCENT>& lista, std::int32_t desde, std::int32_t hasta, std::int32_t n);
    // The uncovered centroids of the floor's range under their title, and
    // their total.
    void Descubierta(double r);
    // Sends the list to the attached sheet with its note at (a, b).
    void Adjunta(const char* lista, const char* nota, double a, double b);
    void TextoSuperficie(const std::string& texto, double a, double r);
    void HojaAdjunta();
    // Starts a document of the sheet; false, with its line, when the
    // printer cannot.
    bool IniciaDocumento();
    // The attached sheet's header; on the pages after the first, without
    // repeating its message lines.
    void CabeceraAdjunta(bool primera);
    // The floor's range in the parcel's centroid list (desde > hasta: empty).
    std::int32_t desde_ = 0, hasta_ = -1;
    const std::vector<DatCENT>* centroides_ = nullptr;
    std::vector<DatCENT> preparados_;
    std::int32_t numPreparados_ = 0;
    DatPLT planta_;
    std::int16_t modo_ = 0;
    bool adjuntaEnModo4_ = false;

    // ---- The pen's conventions ----
    // A text of the sheet font at (x, y): height, width factor, style,
    // justification and stroke.
    void Texto(const std::string& texto, double x, double y, double alto, double factor, int estilo, int just,
               double trazo = 0.15);
    // The same at an offset from the title block's anchor.
    void TextoCajetin(const std::string& texto, double dx, double dy, double alto, double factor, int estilo,
                      int just = 2, double trazo = 0.15);
    // A rule of a box: across at `en` (horizontal) or up at `en`, from `desde`
    // to `hasta` (both 0: the box's whole span); offsets from the anchor.
    struct Regla {
        bool horizontal;
        double en;
        double desde = 0, hasta = 0;
    };
    // A shadowed box (x1, y1)-(x2, y2) with its inner rules, in paper mm.
    void CajaSombreada(double x1, double y1, double x2, double y2, const std::vector<Regla>& reglas = {},
                       const std::vector<Regla>& trasSombra = {});
    // The same at offsets from the anchor.
    void CajaCajetin(double dx1, double dy1, double dx2, double dy2, const std::vector<Regla>& reglas = {},
                     const std::vector<Regla>& trasSombra = {});
    void Reglas(double x1, double y1, double x2, double y2, const std::vector<Regla>& reglas);
    void Linea(double x1, double y1, double x2, double y2);
    void Logotipo(const Imagen* logotipo, double dx, double dy);
    // The date of the sheet: "5/3/2024".
    std::string TextoFecha() const;
    // The end of every message line: " Parcela: REF Planta: XX" + CR LF.
    std::string Sufijo() const;

    const clParcela& parcela_;
    clPlot* plot_ = nullptr;
    GeometriaHojaCroquis g_;
    std::string referencia_;
    std::string codigo_;
    std::string nombre_;
    std::int16_t simboliza_ = 0;
    std::int16_t fuente_ = 0;
    double fecha_ = 0;
    double X0_ = 0, Y0_ = 0;
    bool fotoImpresa_ = false;
    std::string listaAdjunta_;
    std::string texto_;
};
