#pragma once
// Baseline sequential JPEG files in the JFIF form, written from a rectangle
// of a cImage: 8-bit samples, one grey component or Y, Cb and Cr with
// sampling factors 1 to 4, quantisation tables scaled from the example
// tables of T.81 Annex K by a quality of 1 to 100, the floating-point DCT and
// Huffman tables made for each picture from its own symbol counts: each
// table counted over every component that uses it, all of them written
// before the first scan when the picture needs several scans.
//
// SampleHDC reads the pixels into the components' samples (with the
// quantisers in force at that moment); SaveFile codes them and writes the
// file. The coding itself is libjpeg-turbo's: it takes the samples, the
// tables and the scans laid out here.
//
// Errors are ErrorSistema: number 1 with the English texts of the class's
// own checks, 6 (overflow) for a side above 65500 (the most libjpeg codes;
// the frame header would hold 65535) or a comment character
// outside code page 1252, 9 (subscript) when SaveFile has no samples, and 75
// when the file cannot be written.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class cImage;

class cJpeg {
public:
    cJpeg();

    // 1 to 100; anything else is ignored.
    void Quality(std::int32_t Quality);
    std::int32_t Quality() const { return calidad_; }
    // Factors of Y, Cb and Cr, 1 to 4 each; H2, V2, H3 and V3 all 0 make
    // one grey component. A value out of range raises "Invalid Sampling
    // Value" and changes nothing. Samples already taken are discarded.
    void SetSamplingFrequencies(std::int32_t H1, std::int32_t V1, std::int32_t H2, std::int32_t V2,
                                std::int32_t H3, std::int32_t V3);
    // Reads Width × Height pixels of the image from (SrcLeft, SrcTop); 0
    // done, 1 when there is no image or a side is below 1. A component
    // sampled below the largest factors is read from the rectangle stretched
    // with area averaging; every component is padded to whole blocks by
    // repeating its last column and row.
    std::int32_t SampleHDC(const cImage* hDC, std::int32_t Width, std::int32_t Height, std::int32_t SrcLeft,
                           std::int32_t SrcTop);
    // At most 65533 characters ("Illegal Comment Length").
    void Comment(const std::string& texto);
    const std::string& Comment() const { return comentario_; }
    // 1 for an empty name, 2 when an entry of that name exists (it is never
    // overwritten), 0 written. The file is written beside its place and
    // renamed into it, so a failure leaves nothing.
    std::int32_t SaveFile(const std::string& FileName);

    // The quantisers of slot 0 (luminance) or 1 (chrominance), zig-zag order.
    const std::array<std::uint16_t, 64>& Cuantificadores(int slot) const { return cuant_[slot]; }

    // A component: its factors and quantisation slot, and after SampleHDC its
    // samples (pw × ph, rows top to bottom) and identifier.
    struct Componente {
        std::int32_t Ci = 0, Hi = 1, Vi = 1, Tqi = 0;
        std::int32_t cw = 0, ch = 0, pw = 0, ph = 0;
        std::vector<std::uint8_t> muestras;
    };
    const std::vector<Componente>& Componentes() const { return componentes_; }

private:
    // Fills the samples of the components (their factors set) from the
    // rectangle of the image.
    void Muestrea(std::vector<Componente>& componentes, const cImage& hDC, std::int32_t Width, std::int32_t Height,
                  std::int32_t SrcLeft, std::int32_t SrcTop) const;
    // Codes the samples into the file, written in pieces beside its place.
    void Codifica(const std::string& FileName) const;

    std::int32_t calidad_ = 75;
    std::array<std::array<std::uint16_t, 64>, 2> cuant_{};
    // The quantisers in force when the samples were taken.
    std::array<std::array<std::uint16_t, 64>, 2> cuantMuestras_{};
    std::vector<Componente> componentes_;
    std::int32_t hmax_ = 1, vmax_ = 1;
    std::int32_t alto_ = 0, ancho_ = 0;
    std::int32_t precision_ = 0;
    std::string comentario_;
};
