#pragma once
// A 24-bit cImage as the bytes of a Windows bitmap file: the 14-byte file
// header, the image's 40-byte information header and its rows as they lie
// in memory (bottom row first, each padded to four bytes).
#include <cstdint>
#include <vector>

class cImage;

// Empty for an empty image or one of another depth.
std::vector<std::uint8_t> ArchivoBMP(const cImage& imagen);
