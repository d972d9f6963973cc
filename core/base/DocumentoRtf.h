#pragma once
// Documents of titled paragraphs and bulleted items (the help documents):
// read from the Markdown kept in the repository, written as RTF by our own
// writer, and read back from that RTF for the document viewer.
#include <cstdint>
#include <string>
#include <vector>

struct ParrafoRtf {
    std::string Texto;
    int Nivel = 0;       // 0 body text, 1 title, 2 section, 3 subsection
    bool Vineta = false;  // an item of a bulleted list
    bool operator==(const ParrafoRtf&) const = default;
};

// Markdown lines: "# ", "## ", "### " headings, "- " or "* " items, blank
// lines between paragraphs; lines of one paragraph are joined by a blank.
std::vector<ParrafoRtf> ParrafosMarkdown(const std::string& markdown);

// An RTF document in code page 1252 (other characters as Unicode escapes).
std::string DocumentoRtf(const std::vector<ParrafoRtf>& parrafos, const std::string& fuente = "Arial");

// The paragraphs of an RTF document: its text (code-page and Unicode
// escapes decoded, groups such as the font table skipped), the heading level
// from the font size and bold, and the bulleted items. Anything else in the
// RTF is ignored; malformed input gives what could be read.
std::vector<ParrafoRtf> LeeDocumentoRtf(const std::string& rtf);

// The paragraphs of an RTF document file read whole; false when the file is
// missing, unreadable or longer than MaxDocumentoRtf bytes.
inline constexpr std::uint64_t MaxDocumentoRtf = 16u << 20;
bool LeeArchivoDocumentoRtf(const std::string& ruta, std::vector<ParrafoRtf>& parrafos);
