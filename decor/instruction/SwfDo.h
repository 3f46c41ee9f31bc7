#pragma once
// CSwfDo: a movie on a page, named by a small XML file beside it that gives the movie file's name. It stands as a
// rectangle of the movie's size (a pixel to 750 units) showing its fill and, over it, the skin's placeholder picture
// "MakeDoSWFClickHere.png" stretched to the frame; on a spread that records
// instructions a click inside it plays the movie in the program's movie window. The movie file is taken only from
// the XML file's own folder.
#include "objects/PolyCurveDo.h"
#include "view/Instruction.h"

#include <QSize>
#include <QString>

#include <functional>

class CSwfDo : public CPolyCurveDo, public IInstruction {
    OC_DECLARE_DYNCREATE()
public:
    CSwfDo();

    struct Reference {
        QString xmlPath;
        QString moviePath;   // resolved, inside the XML file's folder
        QString name;
    };
    // Reads an XML file written for a movie; false (with nothing set) when it cannot be read, names no movie, or
    // names one outside its own folder.
    static bool ReadReference(const QString& xmlPath, Reference& reference);
    // Writes the XML file for a movie file beside it (same name, .xml): false when one is there already or it
    // cannot be written. The texts are escaped as XML wants.
    static bool WriteReference(const QString& moviePath, const QString& name, QString& xmlPath);

    // Takes the reference: the movie's pixel size from its header and the frame of that size at the origin.
    // False when the movie cannot be read (size 0; the object then cannot be clicked).
    bool Load(const Reference& reference);
    const Reference& GetReference() const { return m_reference; }
    QSize GetMovieSize() const { return m_size; }

    // The window that plays movies, installed by the interface: the movie file and its pixel size.
    using Player = std::function<void(const QString& moviePath, const QSize& size)>;
    static Player SetPlayer(Player player);

    // ---- IInstruction ----
    // The client point in movie pixels.
    CPoint MapPoint(const CPoint& clientPoint, const CViewSpaces& view) const override;
    void OnHover(const CPoint&) override {}
    // Plays the movie when the point is inside it.
    void OnClick(const CPoint& point) override;

    // ---- CBaseDo ----
    QString GetTypeName() const override;
    void CopyFrom(CBaseDo* other) override;
    void RenderContent(RenderTargetContext* context) override;
    void DrawContent(CRenderContextStack* stack) override;
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    Reference m_reference;
    QSize m_size;
};
