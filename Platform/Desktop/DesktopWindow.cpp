/*
 * Shows the console's picture in an SDL window and drives the desktop's pads and sound along with
 * it. StartDesktop only registers OnRetrace; the window itself is made on the first retrace,
 * unless the run is headless. From then on each retrace first polls events, which feed the pads
 * and may end the run, and then draws the shown picture. When the window cannot be opened, the
 * hook stays registered but does nothing more.
 */
#include "DesktopWindow.h"

#include "DesktopPads.h"
#include "DesktopSound.h"
#include "DesktopStart.h"

#include <SDL2/SDL.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "GX.h"
#include "PlatformControl.h"
#include "VI.h"

namespace platform
{

namespace
{

constexpr int c_logicalWidth = 640;
constexpr int c_logicalHeight = 480;  // 4:3
constexpr int c_ntscLines = 480;
constexpr int c_palLines = 574;

}  // namespace

struct DesktopWindow::Devices
{
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureWidth = 0;
    int textureHeight = 0;
    DesktopPads pads;
    DesktopSound sound;
};

DesktopWindow::DesktopWindow() : m_devices(std::make_unique<Devices>()) {}

DesktopWindow::~DesktopWindow()
{
    // Pads and sound are closed by hand because their own destructors run only after this body,
    // when SDL_Quit has already been called. Texture, renderer and window then go in the reverse
    // order of their making.
    m_devices->pads.Close();
    m_devices->sound.Close();
    if (m_devices->texture != nullptr)
    {
        SDL_DestroyTexture(m_devices->texture);
    }
    if (m_devices->renderer != nullptr)
    {
        SDL_DestroyRenderer(m_devices->renderer);
    }
    if (m_devices->window != nullptr)
    {
        SDL_DestroyWindow(m_devices->window);
    }
    SDL_Quit();  // also lets go of what the video driver opened (its bus connections)
}

bool DesktopWindow::Open(const char* title)
{
    HostCodeScope host;
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
    {
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        return false;
    }
    // Without a display SDL falls back on drivers that show nothing.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)
    {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    m_devices->window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, c_logicalWidth,
                                         c_logicalHeight, SDL_WINDOW_RESIZABLE);
    if (m_devices->window == nullptr)
    {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    m_devices->renderer = SDL_CreateRenderer(m_devices->window, -1, 0);
    if (m_devices->renderer == nullptr)
    {
        // Tried when SDL finds no other renderer for the window.
        m_devices->renderer = SDL_CreateRenderer(m_devices->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (m_devices->renderer == nullptr)
    {
        return false;
    }
    SDL_RenderSetLogicalSize(m_devices->renderer, c_logicalWidth, c_logicalHeight);
    // SDL reads this hint when a texture is created, so it has to be set before Show makes the
    // first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    m_devices->pads.Open();
    m_devices->sound.Open();
    return true;
}

void DesktopWindow::Show(const Picture& picture, int firstLine, int shownLines, int fullLines)
{
    HostCodeScope host;
    Devices& d = *m_devices;
    if (d.renderer == nullptr)
    {
        return;
    }
    // The texture is kept from picture to picture and made anew only when the size changes. An
    // empty picture leaves it alone, and the window is just cleared to black.
    if (picture.width > 0 && picture.height > 0 &&
        (d.texture == nullptr || d.textureWidth != picture.width || d.textureHeight != picture.height))
    {
        if (d.texture != nullptr)
        {
            SDL_DestroyTexture(d.texture);
        }
        d.texture = SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, picture.width,
                                      picture.height);
        d.textureWidth = picture.width;
        d.textureHeight = picture.height;
    }
    SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
    SDL_RenderClear(d.renderer);
    if (d.texture != nullptr && picture.width > 0 && fullLines > 0)
    {
        SDL_UpdateTexture(d.texture, nullptr, picture.rgb.data(), picture.width * 3);
        const SDL_Rect target{0, firstLine * c_logicalHeight / fullLines, c_logicalWidth,
                              shownLines * c_logicalHeight / fullLines};
        SDL_RenderCopy(d.renderer, d.texture, nullptr, &target);
    }
    SDL_RenderPresent(d.renderer);
}

bool DesktopWindow::PollClose()
{
    HostCodeScope host;
    bool close = false;
    SDL_Event event;
    // Empties the whole queue even after a close request, so the pads still get the remaining
    // events.
    while (SDL_PollEvent(&event) != 0)
    {
        if (event.type == SDL_QUIT || (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE))
        {
            close = true;
        }
        m_devices->pads.Handle(event);
    }
    m_devices->pads.FollowMotors();
    return close;
}

namespace
{

constexpr int c_closedStatus = 0;

struct DesktopState
{
    bool started = false;
    std::unique_ptr<DesktopWindow> window;
};

DesktopState& Desktop()
{
    // Made on first use and never deleted, so no destructor takes the state away from the retrace
    // hook while the program exits.
    static DesktopState* state = [] {
        HostCodeScope host;
        return new DesktopState();
    }();
    return *state;
}

void OnRetrace(uint32_t)
{
    HostCodeScope host;
    DesktopState& state = Desktop();
    if (!state.started)
    {
        // Set before the attempt, so a headless run or a failed open is settled once and not tried
        // again at every retrace.
        state.started = true;
        if (GetOptions().headless)
        {
            return;
        }
        auto window = std::make_unique<DesktopWindow>();
        if (!window->Open("NUX"))
        {
            std::fprintf(stderr, "nuxhost: no display, running headless\n");
            return;
        }
        // Stored only after a successful open. Until then the local pointer owns the window, and
        // returning early destroys it.
        state.window = std::move(window);
        SetRealTimePacing(true);
    }
    if (state.window == nullptr)
    {
        return;
    }
    if (state.window->PollClose())
    {
        EndRun(c_closedStatus, nullptr);
    }
    const GXRenderModeObj* mode = GetRenderMode();
    const int fullLines = VIGetTvFormat() == VITvFormat_Pal ? c_palLines : c_ntscLines;
    // Without a render mode the picture fills all the lines of the television.
    const int firstLine = mode != nullptr ? mode->viYOrigin : 0;
    const int shownLines = mode != nullptr ? mode->viHeight : fullLines;
    state.window->Show(GetShownPicture(), firstLine, shownLines, fullLines);
}

}  // namespace

void StartDesktop()
{
    AddRetraceHook(OnRetrace);
}

}  // namespace platform
