#pragma once
// IRotation3d: what the editing code asks of a 3-D rotation container: its three rotation angles and its
// depth (the strength of its perspective). Setting either invalidates the container's geometry. The names keep
// clear of CBaseDo's own "Perspective" value (the drawing plane).
class CBaseDo;
class O2DLtGeneral;

struct Rotation3dAngles {
    double x = 0;
    double y = 0;
    double z = 0;
    bool operator==(const Rotation3dAngles&) const = default;
};

class IRotation3d {
public:
    virtual ~IRotation3d() = default;

    virtual Rotation3dAngles GetRotation() const = 0;
    virtual void SetRotation(const Rotation3dAngles& angles) = 0;
    virtual double GetDepth() const = 0;
    virtual void SetDepth(double depth) = 0;
    // Turns the drawing in the page plane by the rotation (a turn about a point); false when the object leaves
    // that to its ordinary transform.
    virtual bool RotateInPlane(const O2DLtGeneral& /*rotation*/) { return false; }
};

// The object's 3-D rotation part; null for null and for any other object.
IRotation3d* AsRotation3d(CBaseDo* object);
