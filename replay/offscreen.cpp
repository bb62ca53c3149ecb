// offscreen.cpp -- an EGL display without a window system, its config, pbuffer and context
//
// The display comes from eglGetPlatformDisplay with a platform that needs no
// window system: Mesa's surfaceless one where the library offers it, the
// first EGL device that initialises otherwise. The config is chosen by its
// attributes rather than taken first: the first that eglChooseConfig offers
// may have 10-bit colour, whose pictures differ from the viewers' in places.
// One with 8 bits of alpha comes before one without: the drawing never reads
// the buffer's alpha (blending takes the source's), and with it the buffer's
// pixels are those of GL_BGRA, which the GIF's read-back then only copies.
#include "replay/offscreen.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>     // the platform and device extensions

#include <cstring>          // strlen, strncmp
#include <string>
#include <vector>

#include "app/viewer.h"     // WindowWidth, WindowHeight

constexpr EGLint MaxDevices = 16;

static EGLDisplay OffscreenDisplay = EGL_NO_DISPLAY;

// A word of an extension string, as a whole word.
static bool HasExtension(const char* extensions, const char* name)
{
    const size_t length = strlen(name);
    for (const char* at = extensions; at != nullptr && *at != '\0';) {
        if (strncmp(at, name, length) == 0 && (at[length] == ' ' || at[length] == '\0'))
            return true;
        at = strchr(at, ' ');
        if (at != nullptr)
            at++;
    }
    return false;
}

static bool Initialised(EGLDisplay display)
{
    return display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr) == EGL_TRUE;
}

static EGLDisplay SurfacelessDisplay()
{
    const EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    return Initialised(display) ? display : EGL_NO_DISPLAY;
}

static EGLDisplay DeviceDisplay()
{
    const auto queryDevices = reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(eglGetProcAddress("eglQueryDevicesEXT"));
    EGLDeviceEXT devices[MaxDevices];
    EGLint count = 0;
    if (queryDevices == nullptr || queryDevices(MaxDevices, devices, &count) != EGL_TRUE)
        return EGL_NO_DISPLAY;
    for (EGLint i = 0; i < count; i++) {
        const EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_DEVICE_EXT, devices[i], nullptr);
        if (Initialised(display))
            return display;
    }
    return EGL_NO_DISPLAY;
}

static bool OpenDisplay(std::string& error)
{
    const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    const bool surfaceless = HasExtension(client, "EGL_MESA_platform_surfaceless");
    const bool device = HasExtension(client, "EGL_EXT_platform_device");
    if (!surfaceless && !device) {
        error = "no EGL display: EGL offers neither the surfaceless nor the device platform (is libegl-mesa0 "
                "installed?)";
        return false;
    }
    if (surfaceless)
        OffscreenDisplay = SurfacelessDisplay();
    if (OffscreenDisplay == EGL_NO_DISPLAY && device)
        OffscreenDisplay = DeviceDisplay();
    if (OffscreenDisplay == EGL_NO_DISPLAY) {
        error = "no EGL display: no surfaceless or device display could be initialised (is libgl1-mesa-dri "
                "installed?)";
        return false;
    }
    return true;
}

static EGLint ConfigValue(EGLConfig config, EGLint attribute)
{
    EGLint value = -1;
    eglGetConfigAttrib(OffscreenDisplay, config, attribute, &value);
    return value;
}

// Exactly the viewers' window: 8-8-8 colour, a 24-bit depth buffer, one sample.
static bool IsViewersConfig(EGLConfig config)
{
    return ConfigValue(config, EGL_RED_SIZE) == 8 && ConfigValue(config, EGL_GREEN_SIZE) == 8 &&
           ConfigValue(config, EGL_BLUE_SIZE) == 8 && ConfigValue(config, EGL_DEPTH_SIZE) == 24 &&
           ConfigValue(config, EGL_SAMPLE_BUFFERS) == 0;
}

// The first of the configs with the viewers' colours and depth whose alpha has that many bits.
static bool FindViewersConfig(const std::vector<EGLConfig>& configs, EGLint alphaBits, EGLConfig& chosen)
{
    for (EGLConfig config : configs) {
        if (IsViewersConfig(config) && ConfigValue(config, EGL_ALPHA_SIZE) == alphaBits) {
            chosen = config;
            return true;
        }
    }
    return false;
}

static bool ChooseConfig(EGLConfig& chosen)
{
    const EGLint wanted[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                             EGL_RED_SIZE,     8,               EGL_GREEN_SIZE,      8,
                             EGL_BLUE_SIZE,    8,               EGL_DEPTH_SIZE,      24,
                             EGL_NONE};
    EGLint count = 0;
    if (eglChooseConfig(OffscreenDisplay, wanted, nullptr, 0, &count) != EGL_TRUE || count <= 0)
        return false;
    std::vector<EGLConfig> configs(static_cast<size_t>(count));
    if (eglChooseConfig(OffscreenDisplay, wanted, configs.data(), count, &count) != EGL_TRUE)
        return false;
    configs.resize(static_cast<size_t>(count));
    return FindViewersConfig(configs, 8, chosen) || FindViewersConfig(configs, 0, chosen);
}

// The viewers' fixed-function GL needs the compatibility profile.
static EGLContext CreateContext(EGLConfig config)
{
    const EGLint attributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT,
                                 EGL_NONE};
    if (eglBindAPI(EGL_OPENGL_API) != EGL_TRUE)
        return EGL_NO_CONTEXT;
    return eglCreateContext(OffscreenDisplay, config, EGL_NO_CONTEXT, attributes);
}

bool OpenOffscreen(std::string& error)
{
    if (!OpenDisplay(error))
        return false;
    EGLConfig config;
    if (!ChooseConfig(config)) {
        error = "no EGL config with 8-bit red, green and blue, a 24-bit depth buffer and a pbuffer";
        return false;
    }
    const EGLint size[] = {EGL_WIDTH, WindowWidth, EGL_HEIGHT, WindowHeight, EGL_NONE};
    const EGLSurface surface = eglCreatePbufferSurface(OffscreenDisplay, config, size);
    if (surface == EGL_NO_SURFACE) {
        error = "no EGL pbuffer of " + std::to_string(WindowWidth) + " x " + std::to_string(WindowHeight) + " pixels";
        return false;
    }
    const EGLContext context = CreateContext(config);
    if (context == EGL_NO_CONTEXT) {
        error = "no OpenGL compatibility-profile context through EGL";
        return false;
    }
    if (eglMakeCurrent(OffscreenDisplay, surface, surface, context) != EGL_TRUE) {
        error = "the EGL context cannot be made current on its pbuffer";
        return false;
    }
    return true;
}
