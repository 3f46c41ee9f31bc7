#pragma once
// IRotation3d: what the editing code asks of a 3-D rotation container: its three rotation angles and its
// perspective value. Setting the angles recomputes the container's rotation and invalidates its geometry;
// setting the perspective invalidates the geometry.
class CBaseDo;

struct Rotation3dAngles {
    double x = 0;
    double y = 0;
    double z = 0;
    bool operator==(const Rotation3dAngles&) const = default;
};

class IRotation3d {
public:
    virtual ~IRotation3d() = default;

    virtual Rotation3dAngles GetAngles() const = 0;
    virtual void SetAngles(const Rotation3dAngles& angles) = 0;
    virtual double GetPerspective() const = 0;
    virtual void SetPerspective(double perspective) = 0;
};

// The object's 3-D rotation part; null for null and for any other object.
IRotation3d* AsRotation3d(CBaseDo* object);
