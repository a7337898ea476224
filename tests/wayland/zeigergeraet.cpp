// A pointer device for a wlroots compositor without input devices (sway's headless backend):
// holds one virtual pointer (protocol zwlr_virtual_pointer_v1), so that the seat offers a
// pointer to its clients and the compositor's own cursor commands reach them as clicks. Says
// "bereit" on its standard output once the compositor has the device, then holds it until it
// is ended or the compositor goes.
//
// The two interfaces are declared here as the protocol defines their requests; no event of
// them is used.

#include <wayland-client.h>

#include <cstdio>
#include <cstring>

namespace {

// libwayland takes these tables through pointers to non-const; nothing writes to them.
extern const wl_interface zeigerInterface;

const wl_interface* managerTypen[] = {&wl_seat_interface, &zeigerInterface};
const wl_message managerAnfragen[] = {
    {"create_virtual_pointer", "?on", managerTypen},
    {"destroy", "", nullptr},
};
const wl_interface managerInterface = {
    "zwlr_virtual_pointer_manager_v1", 1, 2, managerAnfragen, 0, nullptr};

const wl_interface* keineTypen[] = {nullptr, nullptr, nullptr, nullptr, nullptr};
const wl_message zeigerAnfragen[] = {
    {"motion", "uff", keineTypen},   {"motion_absolute", "uuuuu", keineTypen},
    {"button", "uuu", keineTypen},   {"axis", "uuf", keineTypen},
    {"frame", "", nullptr},          {"axis_source", "u", keineTypen},
    {"axis_stop", "uu", keineTypen}, {"axis_discrete", "uufi", keineTypen},
    {"destroy", "", nullptr},
};
const wl_interface zeigerInterface = {"zwlr_virtual_pointer_v1", 1, 9, zeigerAnfragen, 0, nullptr};

struct Fund {
    wl_registry* registry = nullptr;
    wl_proxy* manager = nullptr;
};

void globalGemeldet(void* daten, wl_registry* registry, uint32_t name, const char* interface,
                    uint32_t) {
    auto* fund = static_cast<Fund*>(daten);
    if (std::strcmp(interface, managerInterface.name) == 0)
        fund->manager =
            static_cast<wl_proxy*>(wl_registry_bind(registry, name, &managerInterface, 1));
}

void globalEntfernt(void*, wl_registry*, uint32_t) {}

const wl_registry_listener registryHoerer = {globalGemeldet, globalEntfernt};

} // namespace

int main() {
    wl_display* anzeige = wl_display_connect(nullptr);
    if (!anzeige) {
        std::fputs("zeigergeraet: no Wayland display\n", stderr);
        return 1;
    }
    Fund fund;
    fund.registry = wl_display_get_registry(anzeige);
    wl_registry_add_listener(fund.registry, &registryHoerer, &fund);
    wl_display_roundtrip(anzeige);
    if (!fund.manager) {
        std::fputs("zeigergeraet: the compositor offers no zwlr_virtual_pointer_manager_v1\n",
                   stderr);
        return 1;
    }
    // On the compositor's default seat.
    wl_proxy* zeiger =
        wl_proxy_marshal_constructor(fund.manager, 0, &zeigerInterface, nullptr, nullptr);
    if (!zeiger || wl_display_roundtrip(anzeige) < 0) {
        std::fputs("zeigergeraet: no virtual pointer\n", stderr);
        return 1;
    }
    std::puts("bereit");
    std::fflush(stdout);
    while (wl_display_dispatch(anzeige) != -1) {
    }
    return 0;
}
