"""What a person would see on a virtual X display, read straight from its framebuffer through Xlib.

Xvfb has no compositor: a mapped window's pixels are the root window's pixels where it lies, so grabbing part of
the root shows exactly what is on screen. One grab of a card-sized box takes about a millisecond, so it can be
polled every few milliseconds while a program starts."""

import collections
import ctypes
import ctypes.util
from dataclasses import dataclass

IS_VIEWABLE = 2
Z_PIXMAP = 2
ALL_PLANES = 0xFFFFFFFF
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)


class WindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("class", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


class Image(ctypes.Structure):
    # Only the leading fields of XImage are read; the structure is always handled through Xlib's pointer.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int), ("format", ctypes.c_int),
                ("data", ctypes.POINTER(ctypes.c_char)), ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


@dataclass(frozen=True)
class Box:
    x: int
    y: int
    width: int
    height: int

    def centre_box(self, width, height):
        """The box of the given size (clipped to this one) around this box's centre."""
        width, height = min(width, self.width), min(height, self.height)
        return Box(self.x + (self.width - width) // 2, self.y + (self.height - height) // 2, width, height)


@dataclass(frozen=True)
class Pixels:
    """One grab: how much of the box differs from its most common colour (the background) and in how many colours.
    A painted card of text has both; an empty or single-colour frame has neither."""
    differing_share: float
    colours: int

    def shows_content(self, min_share=0.02, min_colours=8):
        return self.differing_share >= min_share and self.colours >= min_colours


class Screen:
    def __init__(self, display_name):
        self._x = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
        self._x.XOpenDisplay.restype = ctypes.c_void_p
        self._x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self._x.XDefaultRootWindow.restype = ctypes.c_ulong
        self._x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self._x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                       ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                       ctypes.POINTER(ctypes.c_uint)]
        self._x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(WindowAttributes)]
        self._x.XGetImage.restype = ctypes.POINTER(Image)
        self._x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                      ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self._x.XDestroyImage.argtypes = [ctypes.POINTER(Image)]
        self._x.XFree.argtypes = [ctypes.c_void_p]
        self._x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self._x.XSetErrorHandler.argtypes = [ERROR_HANDLER]
        self._x.XSetErrorHandler.restype = ctypes.c_void_p
        # Windows come and go between listing them and asking about them: such an error answers "no window"
        # (a zero status) instead of ending this process, which is what Xlib's own handler does.
        self._ignore_errors = ERROR_HANDLER(lambda display, event: 0)
        self._x.XSetErrorHandler(self._ignore_errors)
        self._display = self._x.XOpenDisplay(display_name.encode())
        if not self._display:
            raise RuntimeError(f"cannot open display {display_name}")
        self._root = self._x.XDefaultRootWindow(self._display)

    def close(self):
        self._x.XCloseDisplay(self._display)

    def largest_mapped_window(self, min_width=400, min_height=300):
        """The largest viewable top-level window (a program's main window), or None while there is none."""
        root, parent, count = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_uint()
        children = ctypes.POINTER(ctypes.c_ulong)()
        if not self._x.XQueryTree(self._display, self._root, ctypes.byref(root), ctypes.byref(parent),
                                  ctypes.byref(children), ctypes.byref(count)):
            return None
        best = None
        try:
            for i in range(count.value):
                attributes = WindowAttributes()
                if not self._x.XGetWindowAttributes(self._display, children[i], ctypes.byref(attributes)):
                    continue
                if attributes.map_state != IS_VIEWABLE or attributes.width < min_width or attributes.height < min_height:
                    continue
                if best is None or attributes.width * attributes.height > best.width * best.height:
                    best = Box(attributes.x, attributes.y, attributes.width, attributes.height)
        finally:
            if children:
                self._x.XFree(children)
        return best

    def grab(self, box):
        image = self._x.XGetImage(self._display, self._root, box.x, box.y, box.width, box.height, ALL_PLANES, Z_PIXMAP)
        if not image:
            return None
        try:
            contents = image.contents
            if contents.bits_per_pixel != 32:
                raise RuntimeError(f"expected 32-bit pixels, got {contents.bits_per_pixel}")
            row = box.width * 4
            raw = ctypes.string_at(contents.data, contents.bytes_per_line * box.height)
            data = raw if contents.bytes_per_line == row else b"".join(
                raw[y * contents.bytes_per_line:y * contents.bytes_per_line + row] for y in range(box.height))
        finally:
            self._x.XDestroyImage(image)
        return measure_pixels(data)


def measure_pixels(data, stride=17):
    """Share of the sampled 32-bit pixels unlike the most common one, and how many colours the sample holds. Every
    stride-th pixel is enough to see text, and keeps the poll cheap beside the program being timed."""
    # The byte beside the colour in each 32-bit pixel is not a colour: WebKit's and GTK's drawing fill it
    # differently, so it is masked off.
    sample = [pixel & 0xFFFFFF for pixel in memoryview(data).cast("I")[::stride]]
    if not sample:
        return Pixels(0.0, 0)
    counts = collections.Counter(sample)
    return Pixels(1.0 - counts.most_common(1)[0][1] / len(sample), len(counts))
