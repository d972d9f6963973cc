/*
 * Implements the standard system object on a POSIX system: the environment through getenv and
 * environ, folders from /proc/self/exe, HOME and XDG_CONFIG_HOME, file attributes through the
 * installed file system, local time through localtime_r, and a splitmix64 generator. Free calendar
 * helpers convert day counts since 1899-12-30 to and from civil dates, and the regional date texts
 * and FechaHoraActual build on them.
 */
#include "platform/Sistema.h"

#include "platform/Archivos.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <thread>

extern char** environ;

namespace {
// sistema() returns the installed object when there is one and this static default otherwise, so
// it never returns null. The installed object is not owned and must outlive its installation.
Sistema g_estandar;
Sistema* g_instalado = nullptr;

// Days from 1970-01-01 to y-m-d in the proleptic Gregorian calendar.
long long DiasCivil(long long y, unsigned m, unsigned d) {
    // Counts years from March so that the leap day falls last. era is the 400-year block, rounded
    // down for negative years, and doe is the day within it. Traced for 1970-01-01: y becomes
    // 1969, era 4, yoe 369, doy 306, doe 135080, and 4*146097+135080-719468 gives 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}
constexpr long long Dias1899 = -25569;  // 1899-12-30 counted from 1970-01-01

std::tm HoraLocal() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}
}  // namespace

Sistema& sistema() { return g_instalado ? *g_instalado : g_estandar; }
void InstalaSistema(Sistema* s) { g_instalado = s; }

double DiasDesdeFecha(int anio, int mes, int dia) {
    // For 1970-01-01 this gives 0 - (-25569) = 25569.
    return static_cast<double>(DiasCivil(anio, static_cast<unsigned>(mes), static_cast<unsigned>(dia)) - Dias1899);
}

void FechaDesdeDias(double dias, int& anio, int& mes, int& dia) {
    // Day counts read from files may be anything: outside the years 100 to
    // 9999 (or not a number) they are held to those limits.
    if (!(dias >= -657434.0)) dias = std::isnan(dias) ? 0.0 : -657434.0;
    if (dias > 2958465.0) dias = 2958465.0;
    // The count is floored, so a time of day never moves the date. It is then shifted to the
    // March-based count of DiasCivil and undone step by step; 25569.75 gives 1970-01-01.
    long long z = static_cast<long long>(std::floor(dias)) + Dias1899 + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    dia = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    mes = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    anio = static_cast<int>(y + (mes <= 2));
}

std::vector<std::string> Sistema::EntradasEntorno() const {
    std::vector<std::string> r;
    // environ is null-terminated; a null environ gives an empty list.
    for (char** e = environ; e && *e; ++e) r.emplace_back(*e);
    return r;
}

std::string Sistema::VariableEntorno(const std::string& nombre) const {
    const char* v = std::getenv(nombre.c_str());
    return v ? v : "";
}

std::string Sistema::CarpetaPrograma() const {
    std::error_code ec;
    // When the link cannot be read, the working folder stands in.
    const auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::filesystem::current_path().string();
    return p.parent_path().string();
}

std::vector<std::string> Sistema::ArgumentosLinea() const { return {}; }

std::string Sistema::CarpetaPersonal() const {
    std::string h = VariableEntorno("HOME");
    // With no HOME, /tmp is used, so the configuration folder still has a base.
    return h.empty() ? std::string("/tmp") : h;
}

std::string Sistema::CarpetaConfiguracion() const {
    std::string c = VariableEntorno("XDG_CONFIG_HOME");
    // Without XDG_CONFIG_HOME this is HOME/.config, and the program's own subfolder is added
    // either way.
    if (c.empty()) c = CarpetaPersonal() + "/.config";
    return c + "/Selvatro";
}

bool Sistema::EsSoloLectura(const std::string& ruta) const { return archivos().Estado(ruta).soloLectura; }

bool Sistema::FijaSoloLectura(const std::string& ruta, bool soloLectura) const {
    return archivos().FijaSoloLectura(ruta, soloLectura);
}

double Sistema::HoraDelDia() const {
    using namespace std::chrono;
    const std::tm tm = HoraLocal();
    const auto ahora = system_clock::now();
    // Whole seconds come from the local calendar time; only the millisecond fraction is taken from
    // the system clock.
    const double frac = static_cast<double>(duration_cast<milliseconds>(ahora.time_since_epoch()).count() % 1000) / 1000.0;
    return tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec + frac;
}

double Sistema::FechaHoraActual() const {
    const std::tm tm = HoraLocal();
    // Whole seconds only; the time of day is a fraction of 86400.
    return DiasDesdeFecha(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday) +
           (tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec) / 86400.0;
}

double Sistema::Aleatorio01() {
    if (!sembrado_) {
        // Seeded once, on the first call, from the steady clock and the process id, so two runs
        // rarely share a sequence.
        estado_ = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                  0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(::getpid());
        sembrado_ = true;
    }
    // splitmix64
    std::uint64_t z = (estado_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits scaled by 2^-53 keep the result in [0, 1).
    return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

void Sistema::Espera(double segundos) {
    const auto t0 = std::chrono::steady_clock::now();
    for (;;) {
        const double pasado = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // Zero or negative seconds return at once without running events. Otherwise events run,
        // then the thread sleeps about 5 ms between checks.
        if (pasado >= segundos) return;
        ProcesaEventos();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

std::string Sistema::NumeroRegional(double valor, int decimales) const {
    // Sized from the text itself: a large value in fixed notation runs to
    // hundreds of figures.
    const int d = decimales < 0 ? 0 : decimales;
    // Negative decimals count as 0; (1234.5, 2) gives "1234.50", with no grouping.
    const int n = std::snprintf(nullptr, 0, "%.*f", d, valor);
    if (n <= 0) return {};
    std::string b(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(b.data(), b.size(), "%.*f", d, valor);
    b.resize(static_cast<std::size_t>(n));
    return b;
}

std::string Sistema::FechaRegional(double dias) const {
    int a, m, d;
    FechaDesdeDias(dias, a, m, d);
    char b[32];
    // Day, month, four-digit year: 25569 gives "01/01/1970".
    std::snprintf(b, sizeof b, "%02d/%02d/%04d", d, m, a);
    return b;
}

std::string Sistema::PorcentajeRegional(double fraccion) const {
    return NumeroRegional(fraccion * 100.0, 2) + "%";
}

int SegundosDelDia(double dias) {
    // The absolute fraction is used, so negative counts give a time too. 0.5 gives 43200; a
    // fraction rounding up to 86400 is held at 86399.
    const double fraccion = std::fabs(dias - std::trunc(dias));
    const auto s = static_cast<long long>(std::llround(fraccion * 86400.0));
    return static_cast<int>(std::clamp<long long>(s, 0, 86399));
}

std::string Sistema::FechaHoraRegional(double dias) const {
    const int s = SegundosDelDia(dias);
    // Midnight shows the date alone; 25569.75 gives "01/01/1970 18:00:00".
    if (s == 0) return FechaRegional(dias);
    // Sized for any int in every field, so the text can never be cut short.
    char b[40];
    std::snprintf(b, sizeof b, " %02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
    return FechaRegional(dias) + b;
}
