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

    // Text styles of the title block: height, width factor, bold.
    struct Estilo {
        double alto, factor;
        int negrita;
    };

private:
    void Dibuja(bool usarFecha, double fecha, const std::string& rutaFoto, const DatMUN& mun, clDat& planta,
                const Imagen* logotipo);
    void Plano(const DatMUN& mun, clDat& planta);
    void Fotografia(const std::string& rutaFoto);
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
    void ReferenciaUrbana(double dxTitulo, double dxPrimera, double dxUltima);
    void CajasSuperioresBC();
    void Linderos();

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
