"""Reads the X display directly through libX11: a rectangle of the screen as it
is shown, in a few milliseconds (a screenshot through ImageMagick takes a
quarter of a second, too coarse to time a start-up by), and whether a window is
mapped and viewable."""
import ctypes
import ctypes.util
import os

import numpy as np

_Window = ctypes.c_ulong
_ALL_PLANES = ctypes.c_ulong(~0 & 0xFFFFFFFFFFFFFFFF)
_Z_PIXMAP = 2
_IS_VIEWABLE = 2
_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)


class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
                ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong),
                ("obdata", ctypes.c_void_p), ("create_image", ctypes.c_void_p),
                ("destroy_image", ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p))]


class _XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", _Window), ("window_class", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
                ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
                ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


class XScreen:
    def __init__(self):
        self._x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        self._x.XOpenDisplay.restype = ctypes.c_void_p
        self._x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self._x.XDefaultRootWindow.restype = _Window
        self._x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self._x.XGetImage.restype = ctypes.POINTER(_XImage)
        self._x.XGetImage.argtypes = [ctypes.c_void_p, _Window, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                      ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self._x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, _Window, ctypes.POINTER(_XWindowAttributes)]
        self._x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        # A window may be gone by the time it is asked about: an X error is an
        # answer of "no", not the end of the process as libX11's handler makes it.
        self._on_error = _ERROR_HANDLER(lambda display, event: 0)
        self._x.XSetErrorHandler(self._on_error)
        self._display = self._x.XOpenDisplay(os.environ["DISPLAY"].encode())
        if not self._display:
            raise RuntimeError("cannot open the X display " + os.environ["DISPLAY"])
        self._root = self._x.XDefaultRootWindow(self._display)

    def grab(self, left, top, width, height):
        """The screen's pixels in the rectangle, as rows of RGB in float32."""
        image = self._x.XGetImage(self._display, self._root, left, top, width, height, _ALL_PLANES, _Z_PIXMAP)
        if not image:
            raise RuntimeError("XGetImage failed")
        try:
            shown = image.contents
            if shown.bits_per_pixel != 32:
                raise RuntimeError(f"a display of {shown.bits_per_pixel} bits per pixel")
            raw = np.ctypeslib.as_array(shown.data, shape=(shown.height * shown.bytes_per_line,))
            rows = raw.reshape(shown.height, shown.bytes_per_line)[:, :width * 4].reshape(height, width, 4)
            return rows[..., [2, 1, 0]].astype(np.float32)  # stored as blue, green, red, unused
        finally:
            image.contents.destroy_image(ctypes.cast(image, ctypes.c_void_p))

    def viewable(self, window):
        """Whether the window (an id as xdotool prints it) is mapped and all its ancestors too."""
        attributes = _XWindowAttributes()
        self._x.XSync(self._display, 0)
        if not self._x.XGetWindowAttributes(self._display, _Window(int(window)), ctypes.byref(attributes)):
            return False
        return attributes.map_state == _IS_VIEWABLE
