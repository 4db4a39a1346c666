#pragma once

// The display server's side of what the cook sees, for the benchmarks that run windows
// in a real window system (X11): keys typed through the server, as a keyboard types
// them (the XTest extension), and the moment the server has a window's pixels. A clock
// stopped at the end of a paint inside the program stops before the window manager has
// mapped a new window and before the server has the frame; these stop when the server
// has it.
//
// Everything here goes over a connection of the benchmark's own, apart from the
// program's, as a program watching from outside would; only sync() uses the program's
// own connection, to wait until the server has handled what the program sent it.

#include "BenchProgram.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <sys/uio.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace ServerFrames {

// The program's own connection to the X server; null on another platform.
inline xcb_connection_t *programConnection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Waits until the server has handled every request the program sent it before (an
// answered request makes the round trip), so a frame the program has flushed is the
// server's. False on another platform.
inline bool sync()
{
    xcb_connection_t *c = programConnection();
    if (!c)
        return false;
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    return true;
}

class Connection
{
public:
    Connection()
    {
        if (!programConnection())
            return; // another platform: nothing to ask
        m_c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_c)) {
            xcb_disconnect(m_c);
            m_c = nullptr;
            return;
        }
        const xcb_setup_t *setup = xcb_get_setup(m_c);
        m_root = xcb_setup_roots_iterator(setup).data->root;
        xcb_query_extension_reply_t *xtest = xcb_query_extension_reply(m_c, xcb_query_extension(m_c, 5, "XTEST"), nullptr);
        m_canType = xtest && xtest->present;
        std::free(xtest);
        // Which key types each letter, as the server's keyboard map says: the first key
        // whose first symbol is the letter's (Latin-1 symbols are their codes).
        const xcb_keycode_t first = setup->min_keycode;
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t *map =
            xcb_get_keyboard_mapping_reply(m_c, xcb_get_keyboard_mapping(m_c, first, count), nullptr);
        if (map) {
            const xcb_keysym_t *symbols = xcb_get_keyboard_mapping_keysyms(map);
            for (int k = 0; k < count; ++k) {
                const xcb_keysym_t symbol = symbols[k * map->keysyms_per_keycode];
                if (symbol >= 0x20 && symbol < 0x7f && !m_keys.count(char(symbol)))
                    m_keys[char(symbol)] = xcb_keycode_t(first + k);
            }
            std::free(map);
        }
    }
    ~Connection()
    {
        if (m_c)
            xcb_disconnect(m_c);
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    bool isOpen() const { return m_c != nullptr; }
    bool canType(char c) const { return m_canType && m_keys.count(c); }

    // Presses and releases the key that types the letter (or space), through the server:
    // the program receives it from the server as any key. Sent when this returns.
    void type(char c)
    {
        if (!canType(c))
            return;
        fakeKey(2, m_keys.at(c)); // KeyPress
        fakeKey(3, m_keys.at(c)); // KeyRelease
        xcb_flush(m_c);
    }

    // What the window shows on the screen, as a checksum of rows across it; none while
    // it is not viewable (not yet mapped by the window manager).
    std::optional<quint64> shown(xcb_window_t window, int width, int height)
    {
        constexpr int kRows = 8;
        if (width <= 0 || height <= 0)
            return std::nullopt;
        xcb_get_image_cookie_t cookies[kRows];
        for (int r = 0; r < kRows; ++r)
            cookies[r] = xcb_get_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, int16_t(height * (2 * r + 1) / (2 * kRows)),
                                       uint16_t(width), 1, ~0u);
        quint64 sum = 1469598103934665603ull;
        bool viewable = true;
        for (int r = 0; r < kRows; ++r) {
            xcb_generic_error_t *error = nullptr;
            xcb_get_image_reply_t *image = xcb_get_image_reply(m_c, cookies[r], &error);
            if (!image) {
                viewable = false;
                std::free(error);
                continue;
            }
            const uint8_t *data = xcb_get_image_data(image);
            const int length = xcb_get_image_data_length(image);
            for (int i = 0; i < length; ++i)
                sum = (sum ^ data[i]) * 1099511628211ull;
            std::free(image);
        }
        return viewable ? std::optional<quint64>(sum) : std::nullopt;
    }

private:
    void fakeKey(uint8_t type, xcb_keycode_t key)
    {
        // The extension's FakeInput request, as its protocol lays it out (36 bytes; the
        // first four, the request's opcodes and length, are the library's).
        uint8_t request[36] = {};
        request[4] = type;
        request[5] = key;
        std::memcpy(request + 12, &m_root, sizeof m_root);
        static xcb_extension_t xtest = {"XTEST", 0};
        const xcb_protocol_request_t header = {1, &xtest, 2, 1};
        iovec parts[3];
        parts[2].iov_base = request;
        parts[2].iov_len = sizeof request;
        xcb_send_request(m_c, 0, parts + 2, &header);
    }

    xcb_connection_t *m_c = nullptr;
    xcb_window_t m_root = 0;
    bool m_canType = false;
    std::map<char, xcb_keycode_t> m_keys;
};

// Watches, on a thread of its own asleep between looks, what one window shows on the
// screen, and keeps each change with its time: the time at which the server had the
// window's last frame is that of the last change.
class ScreenWatch
{
public:
    // Connects to the server: made before the clock starts, as it takes a moment.
    ScreenWatch() = default;
    ~ScreenWatch() { stop(); }
    ScreenWatch(const ScreenWatch &) = delete;
    ScreenWatch &operator=(const ScreenWatch &) = delete;

    // Starts watching the window (its native id, its size in pixels) at once.
    void start(xcb_window_t window, int width, int height)
    {
        if (!m_connection.isOpen() || m_thread.joinable())
            return;
        m_thread = std::thread([this, window, width, height] {
            while (!m_stop) {
                const std::optional<quint64> shown = m_connection.shown(window, width, height);
                const qint64 now = BenchProgram::monotonicNs();
                {
                    const std::lock_guard<std::mutex> lock(m_mutex);
                    if (shown && (m_changes.empty() || m_changes.back().second != *shown))
                        m_changes.emplace_back(now, *shown);
                }
                std::this_thread::sleep_for(std::chrono::microseconds(500));
            }
        });
    }
    bool isOpen() const { return m_connection.isOpen(); }

    // Stops watching; the moment the window first showed what it shows now (its last
    // frame on the screen), 0 when it never showed anything.
    qint64 stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_changes.empty() ? 0 : m_changes.back().first;
    }

private:
    Connection m_connection;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::vector<std::pair<qint64, quint64>> m_changes;
    std::thread m_thread;
};

} // namespace ServerFrames
