#pragma once
// OCPanoseMapper: the PANOSE classification (the OS/2 table's ten digits) of every face the program can use, to
// find the installed face nearest to one that is missing. Open makes it available; the faces are read when first
// asked for (and again after the font lists change), so that opening costs the start-up nothing. Close drops them.
#include <QString>

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

class OCPanoseMapper {
public:
    using Panose = std::array<std::uint8_t, 10>;
    struct Face {
        QString family;
        QString file;
        int index = 0;
        int weight = 400;
        bool italic = false;
        Panose panose {};
    };

    static OCPanoseMapper& Instance();

    void Open();
    void Close();
    bool IsOpen() const;

    // The faces with a PANOSE classification, read now when they were not; empty while closed.
    std::vector<Face> GetFaces();
    // The face nearest to panose, the same slant preferred; none while closed, for a classification that says
    // nothing (every digit 0 "any" or 1 "no fit"), or when no face is of the same family kind.
    std::optional<Face> FindNearest(const Panose& panose, bool italic);

    // How far apart two classifications are: the squared differences of the digits both give (2 and above);
    // -1 when their family kinds (the first digit) differ.
    static int Distance(const Panose& a, const Panose& b);

private:
    OCPanoseMapper() = default;
    void readFacesLocked();

    mutable std::mutex m_lock;
    bool m_open = false;
    bool m_read = false;
    unsigned m_generation = 0;
    std::vector<Face> m_faces;
};
