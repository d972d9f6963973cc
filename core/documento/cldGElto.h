#pragma once
// The element object: one graphic element of a document (symbol, image,
// line, label, centroid, dimension, enclosure) with its validated
// attributes, its points, its coincidences with linear entities and its
// boundaries. The document fills one from a stored record and stores one
// back; every window, dialog and exchange reads and writes elements through
// it.
//
// Attributes that are properties are read with Nombre() and written with
// Nombre(valor); a refused write throws ErrorSistema and leaves the stored
// value as it was. The public variables are plain values without checks.
#include <cstdint>
#include <string>
#include <vector>

#include "core/geometria/clMath.h"

// Longest text the graphic file holds (its length is a 16-bit count), in
// characters of the ANSI code page.
inline constexpr std::size_t LongitudMaximaTexto = 32767;
// Refuses a text longer than the file holds, so that no save ever cuts one:
// the overflow error with a Spanish text naming the field ("que").
void CompruebaLongitudTexto(const std::string& texto, const std::string& que);

class cldGElto {
public:
    cldGElto();
    cldGElto(const cldGElto&) = delete;
    cldGElto& operator=(const cldGElto&) = delete;

    // Public variables, free for any caller.
    std::string SuperCodigo;
    std::string DescCodigo;
    double Escala = 1.0;
    std::int16_t Nivel = 0;
    std::string TipolAtr;
    std::string AtrTextual;
    std::string AtrImagen;
    std::string Imagen;
    float Angulo = 0;
    double X0 = 0;
    double Y0 = 0;
    double Z0 = 0;
    double AcotDist = 0;
    double AcotX1 = 0;
    double AcotY1 = 0;
    double AcotX2 = 0;
    double AcotY2 = 0;
    bool Abstracta = false;
    double SpCroquis = 0;
    std::string Puerta;
    std::string Escalera;

    // What the element is: each can be written once (Borra or CambiarCodigo
    // to change them).
    std::string Codigo() const;
    void Codigo(const std::string& valor);
    std::int16_t Tipo() const { return tipo_; }
    void Tipo(std::int16_t valor);
    std::int16_t Centroide() const { return centroide_; }
    void Centroide(std::int16_t valor);
    std::int16_t Estilo() const;
    void Estilo(std::int16_t valor);

    bool HayElin() const;
    void HayElin(bool valor);
    std::int32_t Id() const { return id_; }
    void Id(std::int32_t valor);
    std::int32_t Elin() const { return elin_; }
    void Elin(std::int32_t valor);
    std::string Rotulo() const;
    void Rotulo(const std::string& valor);
    // Refuses (overflow error) an element whose texts the file cannot hold.
    void CompruebaTextos() const;
    std::int16_t Ancho() const { return ancho_; }
    void Ancho(std::int32_t valor);
    std::int16_t Alto() const { return alto_; }
    void Alto(std::int32_t valor);

    // Cadastral attributes, allowed by the centroid kind and clamped.
    std::int32_t Parcela() const { return parcela_; }
    void Parcela(std::int32_t valor);
    std::int32_t Manzana() const { return manzana_; }
    void Manzana(std::int32_t valor);
    std::int16_t Cuadricula() const { return cuadricula_; }
    void Cuadricula(std::int32_t valor);
    std::string Plano() const { return plano_; }
    void Plano(const std::string& valor);
    std::string CaractIni() const;
    void CaractIni(const std::string& valor);
    std::int16_t Poligono() const { return poligono_; }
    void Poligono(std::int32_t valor);
    std::int16_t ZonaCon() const { return zonaCon_; }
    void ZonaCon(std::int32_t valor);
    std::int16_t EntMenor() const { return entMenor_; }
    void EntMenor(std::int32_t valor);
    std::string Duplicado() const;
    void Duplicado(const std::string& valor);
    std::int16_t Policia() const { return policia_; }
    void Policia(std::int32_t valor);
    std::int32_t Via() const { return via_; }
    void Via(std::int32_t valor);
    std::int32_t Paraje() const { return paraje_; }
    void Paraje(std::int32_t valor);
    std::int16_t Delegacion() const { return delegacion_; }
    std::int16_t Municipio() const { return municipio_; }
    std::string Sector() const { return sector_; }
    std::string RefCroquis() const;
    std::string RefCat() const;
    void RefCat(const std::string& valor);

    // Stored surface data of a centroid; for other types the values are
    // measured on the point list.
    std::int16_t SpEstado() const { return spEstado_; }
    void SpEstado(std::int16_t valor);
    double Superficie() const;
    void Superficie(double valor);
    double SpGeom() const;
    void SpGeom(double valor);
    double Perimetro() const;
    void Perimetro(double valor);

    // Position of a dimension's label along it (-100..100); writing it
    // places the label.
    std::int16_t AcotDesp() const { return acotDesp_; }
    void AcotDesp(std::int32_t valor);

    double XMin() const { return xMin_; }
    double YMin() const { return yMin_; }
    double ZMin() const { return zMin_; }
    double XMax() const { return xMax_; }
    double YMax() const { return yMax_; }
    double ZMax() const { return zMax_; }
    std::int32_t NPuntos() const { return ultPunto_ + 1; }
    std::int32_t NCoincidencias() const { return ultCoin_ + 1; }
    std::int32_t NELinCoincidentes() const;
    std::int32_t NLinderos() const { return ultLindero_ + 1; }

    // Lists and whole-element operations.
    void Borra();
    void AñadePunto(double X, double Y, double Z);
    bool PrimerPunto();
    bool LeePunto(double& X, double& Y, double& Z);
    void CierraLinea();
    void BorraPuntos();
    void AñadeCoincidencia(std::int32_t Elin, const std::string& Codigo);
    bool PrimeraCoincidencia();
    bool LeeCoincidencia(std::int32_t& Elin, std::string& Codigo);
    void BorraCoincidencias();
    void CopiaDesde(const cldGElto& dGElto);
    bool CambiarCodigo(const std::string& NCodigo, std::int16_t NTipo, std::int16_t NCentroide,
                       const std::string& NDescCodigo, bool NHayElin);
    void AñadeLindero(std::int32_t IdL);
    bool PrimerLindero();
    bool LeeLindero(std::int32_t& IdL);
    void BorraLinderos();

    // Area, length and closed flag of the point list (closed implicitly from
    // the last point back to the first for the area).
    void SuperficieLongitud(double& area, double& longitud, bool& cerrada) const;

    // ---- Information texts ----------------------------------------------------
    // Long description (one attribute per line, CR LF line ends) and one-line
    // summary of the element. Both are built afresh at every read and never fail.
    std::string Info() const;
    std::string InfoCorta() const;

private:
    double GradosAngulo() const;
    std::string AñadidosReferenciaCroquis() const;
    void LineasCaja(std::string& t) const;
    void LineasCentroide(std::string& t) const;
    void ElementosCentroide(std::string& t) const;
    // ---- end of the information texts -------------------------------------------

private:
    struct Punto {
        double X, Y;
        float Z;
    };
    struct Coincidencia {
        std::int32_t Elin;
        std::string Codigo;
    };

    void AmpliaPuntos();
    void AmpliaCoincidencias();
    void AmpliaLinderos();
    std::string CompruebaRefCat() const;
    bool EsTipoLinea() const;
    void ColocaRotuloAcotacion();

    std::int16_t tipo_ = 0;
    std::int16_t centroide_ = -1;
    std::int16_t estilo_ = 0;
    std::string codigo_;
    std::int32_t id_ = 0;
    std::int32_t elin_ = 0;
    bool hayElin_ = false;
    std::string rotulo_;
    std::int16_t alto_ = 1;
    std::int16_t ancho_ = 1;
    double xMin_ = 0, yMin_ = 0, zMin_ = 0, xMax_ = 0, yMax_ = 0, zMax_ = 0;
    std::int16_t spEstado_ = 0;
    double superficie_ = 0;
    double spGeom_ = 0;
    double perimetro_ = 0;
    std::int32_t parcela_ = 0;
    std::int32_t manzana_ = 0;
    std::int16_t cuadricula_ = 0;
    std::string plano_;
    std::string caractIni_ = "00";
    std::int16_t poligono_ = 0;
    std::int16_t zonaCon_ = 0;
    std::int16_t entMenor_ = 0;
    std::int16_t delegacion_ = 0;
    std::int16_t municipio_ = 0;
    std::string sector_;
    std::string duplicado_;
    std::int16_t policia_ = 0;
    std::int32_t via_ = 0;
    std::int32_t paraje_ = 0;
    std::string refCat_;
    std::int16_t acotDesp_ = 0;

    // Point list: upper index, read cursor, capacity; the storage keeps
    // capacity + 4 entries, so there is always a free entry after the last.
    std::vector<Punto> puntos_;
    std::int32_t ultPunto_ = -1;
    std::int32_t cursorPunto_ = 0;
    std::int32_t capPuntos_ = 60;

    // At most three coincidences, largest entity number first.
    std::vector<Coincidencia> coincidencias_;
    std::int32_t ultCoin_ = -1;
    std::int32_t cursorCoin_ = 0;

    // Boundaries: element identifiers and the separator -1, each once.
    std::vector<std::int32_t> linderos_;
    std::int32_t ultLindero_ = -1;
    std::int32_t cursorLindero_ = 0;
    std::int32_t capLinderos_ = 14;

    // Geometry for the dimension label and the measure of the points.
    clMath math_;
};
