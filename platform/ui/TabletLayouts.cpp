/*
 * Looks a tablet up in the libwacom database and overlays what it says on the layout its device
 * reported. Resolve calls Find, which tries the USB ids and then the names; modelOf copies the
 * found device into plain values, and withRanges adds the axis ranges. The database handle is
 * opened in the constructor and closed with the object; when it could not be opened, lookups find
 * nothing and Resolve returns its input.
 */
#include "platform/ui/TabletLayouts.h"

// The library's header declares its C functions without C linkage.
extern "C" {
#include <libwacom/libwacom.h>
}

#include <QByteArray>
#include <QStringList>

#include <algorithm>

namespace {

struct WacomDeviceFree {
    void operator()(WacomDevice* device) const { libwacom_destroy(device); }
};
using WacomDevicePtr = std::unique_ptr<WacomDevice, WacomDeviceFree>;

struct WacomErrorFree {
    // The library wants the address of the pointer, hence the & on the parameter.
    void operator()(WacomError* error) const { libwacom_error_free(&error); }
};
using WacomErrorPtr = std::unique_ptr<WacomError, WacomErrorFree>;

// The endings X and the kernel add to a tablet's name for each of its devices.
const char* const kDeviceEndings[] = {" Pad pad", " Pen stylus", " Pen eraser", " Finger touch", " Pad", " Pen",
                                      " pad", " stylus", " eraser", " touch", " Finger"};

// Cuts at most one ending, the first in the table that fits, so the compound endings must stand
// before their parts: "Foo Pad pad" becomes "Foo", where " pad" tried first would leave "Foo Pad".
QString withoutDeviceEnding(const QString& name)
{
    for (const char* ending : kDeviceEndings)
        if (name.endsWith(QLatin1String(ending)))
            return name.left(name.size() - int(qstrlen(ending)));
    return name;
}

// The buttons (0-based, 'A' first) that carry one mode-switch flag.
std::vector<int> modeSwitchesOf(const WacomDevice& device, int buttons, WacomButtonFlags flag)
{
    std::vector<int> found;
    // libwacom names buttons by letter, so the walk stops after 'Z' however many buttons are
    // reported.
    for (int b = 0; b < buttons && b < 26; ++b)
        if (libwacom_get_button_flag(&device, char('A' + b)) & flag)
            found.push_back(b);
    return found;
}

OUIPadLayout::Axis axisOf(int modes, std::vector<int> switches)
{
    OUIPadLayout::Axis axis;
    axis.modes = std::max(modes, 1);
    axis.modeSwitches = std::move(switches);
    return axis;
}

OUITabletModel modelOf(const WacomDevice& device)
{
    OUITabletModel model;
    model.name = QString::fromUtf8(libwacom_get_name(&device));
    model.buttons = std::max(libwacom_get_num_buttons(&device), 0);
    if (libwacom_has_ring(&device))
        model.rings.push_back(axisOf(libwacom_get_ring_num_modes(&device),
                                     modeSwitchesOf(device, model.buttons, WACOM_BUTTON_RING_MODESWITCH)));
    if (libwacom_has_ring2(&device))
        model.rings.push_back(axisOf(libwacom_get_ring2_num_modes(&device),
                                     modeSwitchesOf(device, model.buttons, WACOM_BUTTON_RING2_MODESWITCH)));
    const int strips = std::max(libwacom_get_num_strips(&device), 0);
    const int stripModes = libwacom_get_strips_num_modes(&device);
    const WacomButtonFlags stripFlags[] = {WACOM_BUTTON_TOUCHSTRIP_MODESWITCH, WACOM_BUTTON_TOUCHSTRIP2_MODESWITCH};
    // There are switch flags for two strips only; a further strip gets the shared mode count and
    // no switches, which also keeps the index inside stripFlags.
    for (int s = 0; s < strips; ++s)
        model.strips.push_back(axisOf(stripModes, s < 2 ? modeSwitchesOf(device, model.buttons, stripFlags[s])
                                                        : std::vector<int>()));
    return model;
}

// The controls of the model, each with the range the device reported for it or the common one.
std::vector<OUIPadLayout::Axis> withRanges(const std::vector<OUIPadLayout::Axis>& known,
                                           const std::vector<OUIPadLayout::Axis>& reported, std::uint32_t common)
{
    std::vector<OUIPadLayout::Axis> axes = known;
    // Controls are matched by index. With two known rings and one reported with maximum 35, the
    // first keeps 35 and the second gets the common range; a reported maximum of 0 counts as not
    // reported.
    for (size_t i = 0; i < axes.size(); ++i)
        axes[i].maximum = i < reported.size() && reported[i].maximum > 0 ? reported[i].maximum : common;
    return axes;
}

} // namespace

struct OUITabletLayouts::Database {
    explicit Database(WacomDeviceDatabase* opened) : db(opened) {}
    ~Database() { libwacom_database_destroy(db); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    WacomDeviceDatabase* db;
};

OUITabletLayouts::OUITabletLayouts()
{
    if (WacomDeviceDatabase* db = libwacom_database_new())
        m_database = std::make_unique<Database>(db);
}

OUITabletLayouts::OUITabletLayouts(const QString& dataFolder)
{
    const QByteArray folder = dataFolder.toLocal8Bit();
    if (dataFolder.isEmpty())
        return;
    if (WacomDeviceDatabase* db = libwacom_database_new_for_path(folder.constData()))
        m_database = std::make_unique<Database>(db);
}

// Defaulted here, where Database is a complete type, as the unique_ptr's deleter needs.
OUITabletLayouts::~OUITabletLayouts() = default;

const OUITabletLayouts& OUITabletLayouts::System()
{
    static const OUITabletLayouts system;
    return system;
}

std::optional<OUITabletModel> OUITabletLayouts::Find(int vendorId, int productId, const QString& name) const
{
    if (!m_database)
        return std::nullopt;
    const WacomErrorPtr error(libwacom_error_new());
    WacomDevicePtr device;
    if (vendorId > 0 && productId > 0)
        device.reset(libwacom_new_from_usbid(m_database->db, vendorId, productId, error.get()));
    // The full name goes first, so that a model listed with such an ending wins over the shortened
    // one. A device found by its ids ends the loop at once.
    for (const QString& tried : {name, withoutDeviceEnding(name)}) {
        if (device || tried.trimmed().isEmpty())
            break;
        device.reset(libwacom_new_from_name(m_database->db, tried.toUtf8().constData(), error.get()));
    }
    if (!device)
        return std::nullopt;
    return modelOf(*device);
}

OUIPadLayout OUITabletLayouts::Resolve(const OUIPadLayout& reported) const
{
    const std::optional<OUITabletModel> model = Find(reported.vendorId, reported.productId, reported.name);
    if (!model)
        return reported;
    OUIPadLayout layout = reported;
    if (!model->name.isEmpty())
        layout.name = model->name;
    layout.buttons = model->buttons;
    layout.rings = withRanges(model->rings, reported.rings, kRingMaximum);
    layout.strips = withRanges(model->strips, reported.strips, kStripMaximum);
    return layout;
}
