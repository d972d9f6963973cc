#pragma once
// The merge engine: copies the codes and elements of one graphic file, or of
// every graphic file of a list (".lag"), into a destination document, cut by
// a four-cornered zone (its interior or its exterior), moved by a similarity
// given by two pairs of points, shifted in Z and restricted to a selection of
// codes. Every step is a report line (to the report file, when there is one,
// and to the listener's Mensaje); several files move a progress bar.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/calculo/InformeCalculo.h"
#include "core/documento/cldGElto.h"
#include "core/geometria/clMath.h"

class clDat;
class OyenteCalculo;

// What a merge does. Booleans are -1 (True) / 0 (False) as the callers keep
// them; the corners are destination coordinates (the cut comes after the
// transformation).
struct OpcionesReunion {
    std::int16_t Corte = 0;       // 3 keep the interior, 12 the exterior, other: no cut
    std::int16_t SelCodigos = 0;  // 256/512/1024/2048 a code selection; CrearCodigos; other: destination's codes
    std::int16_t TransfXY = 0;
    std::int16_t TransfZ = 0;
    double Escala = 0;
    double XNO = 0, YNO = 0;
    double XNE = 0, YNE = 0;
    double XSE = 0, YSE = 0;
    double XSO = 0, YSO = 0;
    double OrigX1 = 0, OrigY1 = 0;
    double OrigX2 = 0, OrigY2 = 0;
    double DestX1 = 0, DestY1 = 0;
    double DestX2 = 0, DestY2 = 0;
    double ZOrig = 0;
    double ZDest = 0;

    // Every element is copied and the codes the destination lacks are made.
    static constexpr std::int16_t CrearCodigos = -32767;  // 0x8001
    static constexpr std::int16_t CorteInterior = 3;
    static constexpr std::int16_t CorteExterior = 12;
};

class clReunion {
public:
    clReunion();
    ~clReunion();
    clReunion(const clReunion&) = delete;
    clReunion& operator=(const clReunion&) = delete;

    // Receives BarInicio, BarValor, BarFinal and Mensaje (may be null).
    void Oyente(OyenteCalculo* oyente) { informe_.Oyente(oyente); }

    // A new, empty document for the path in `destino` (saved once by the
    // document itself when it creates the file), with both centroid filters
    // off, the reference scale and style set given. False, with `destino`
    // empty, when it cannot be made or comes back read-only; nothing is
    // reported.
    bool AbrirDestino(const std::string& ruta, std::unique_ptr<clDat>& destino, double escala,
                      const std::string& familia, std::int16_t estilo);
    // Marks the document modified, saves it without relocking and releases
    // it; failures are ignored. Nothing happens when `destino` is empty.
    void CerrarDestino(std::unique_ptr<clDat>& destino);

    // Merges the ".slv" file or the ".lag" list `origen` into `destino`. True
    // when the run reached "Final."; false when a check stopped it (the
    // destination then left as it was). Nothing is saved. An empty report
    // path means no report file.
    bool Reunir(const std::string& origen, clDat& destino, const OpcionesReunion& opciones,
                const std::string& familia, const std::string& rutaInforme);

    // A graphic file opened read-only as a merge reads its sources (the
    // header checked, display mode 0); nullptr, with its report line, when it
    // cannot be one.
    std::unique_ptr<clDat> AbrirOrigen(const std::string& ruta, const std::string& familia);
    // Merges the elements of an open source whose Ids are listed, in that
    // order, into `destino` with the options and checks of Reunir: for a
    // source cut many times over (the cut by sheets hands each sheet only the
    // elements whose box touches it). No report file; false when a check of
    // the options stopped it.
    bool ReunirDocumento(clDat& origen, const std::vector<std::int32_t>& ids, clDat& destino,
                         const OpcionesReunion& opciones, const std::string& familia);

    // The progress step within a file of `elementos` elements: a twentieth,
    // rounded half to even, at least 2.
    static std::int32_t PasoProgreso(std::int32_t elementos);

private:
    void Informe(const std::string& texto);
    void InformeError(const std::exception& e);
    void LineaInfo();
    void ReunirArchivo(const std::string& ruta, const std::string& familia);
    bool Prepara(clDat& destino, const OpcionesReunion& opciones);
    // The walk over the source: every element, or the listed Ids.
    void RecorreOrigen(clDat& origen, const std::vector<std::int32_t>* ids);
    bool CopiaCodigo(clDat& origen);
    bool AceptaCodigo(clDat& origen, const std::string& codigo);
    bool AceptaCoincidentes(clDat& origen, const std::string& codigo);
    std::int32_t CopiarElemento();
    bool Transforma();
    std::int32_t CortaLinea();
    bool Añade();

    clMath geometria_;
    clDat* destino_ = nullptr;
    InformeCalculo informe_;
    cldGElto origen_;
    cldGElto elto_;
    bool corte_ = false;
    bool exterior_ = false;
    bool crearCodigos_ = false;
    bool filtroSeleccion_ = false;
    bool transformar_ = false;
    double tx_ = 0, a_ = 1, ty_ = 0, b_ = 0;
    bool cambiarZ_ = false;
    double desplazamientoZ_ = 0;
    std::int32_t baseProgreso_ = -1;
    std::string carpetaImagenes_;
    std::vector<PuntoXYZ> puntos_;
    std::vector<PuntoXYZ> tramo_;
};
