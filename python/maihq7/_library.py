"""Finding and describing libmaihq7.so for ctypes.

The library is looked for, in this order: the file named by the
MAIHQ7_LIBRARY environment variable, the file beside this package that the
install recorded (_location.py), then the loader's own search for the
soname.
"""
import ctypes
import os

SONAME = "libmaihq7.so.1"


def _recorded_path() -> str:
    try:
        from . import _location  # written by the install
    except ImportError:
        return ""
    return os.path.normpath(os.path.join(os.path.dirname(__file__), _location.LIBRARY))


def _load() -> ctypes.CDLL:
    for path in (os.environ.get("MAIHQ7_LIBRARY", ""), _recorded_path()):
        if path and os.path.exists(path):
            return ctypes.CDLL(path)
    return ctypes.CDLL(SONAME)


lib = _load()

_P = ctypes.c_void_p
_S = ctypes.c_char_p
_SIZE = ctypes.c_size_t
_INT = ctypes.c_int
_NAMES = ctypes.POINTER(ctypes.c_char_p)


class Exception_(ctypes.Structure):
    _fields_ = [("missing", ctypes.c_char * 42), ("substitute", ctypes.c_char * 42), ("kind", ctypes.c_int)]


class Spelling_(ctypes.Structure):
    _fields_ = [("macintosh", ctypes.c_char * 42), ("windows", ctypes.c_char * 42)]


class Penalty_(ctypes.Structure):
    _fields_ = [("digit", ctypes.c_int), ("requested", ctypes.c_int), ("substitute", ctypes.c_int),
                ("weight", ctypes.c_int), ("penalty", ctypes.c_int), ("name", ctypes.c_char_p)]


class WidthComparison_(ctypes.Structure):
    _fields_ = [("ratio", ctypes.c_double), ("characters", ctypes.c_int), ("reflows", ctypes.c_int)]


def _declare(name, restype, *argtypes):
    function = getattr(lib, name)
    function.restype = restype
    function.argtypes = list(argtypes)


for _name, _restype, _args in [
    ("pMAIGetVersion", _S, ()),
    ("rcMAIOpenMappingSession", ctypes.c_uint16, (ctypes.POINTER(_P), _S, _P, _S, _P, ctypes.c_uint16)),
    ("rcMAICloseMappingSession", ctypes.c_uint16, (_P, ctypes.c_uint)),
    ("bMAIMappingEnabled", _INT, (_P,)),
    ("MaiLastMessage", _S, ()),
    ("MaiOpenFontsFolder", _INT, (_S, ctypes.POINTER(_P))),
    ("MaiFontsFolderDC", _P, (_P,)),
    ("MaiCloseFontsFolder", None, (_P,)),
    ("MaiCheckSettingsFile", _INT, (_S,)),
    ("MaiOpenSubstituter", _INT, (_P, _P, ctypes.POINTER(_P))),
    ("MaiCloseSubstituter", None, (_P,)),
    ("MaiSetAvailable", _INT, (_P, _NAMES, _SIZE)),
    ("MaiSetTolerance", _INT, (_P, _INT)),
    ("MaiSetSpelling", _INT, (_P, ctypes.c_uint)),
    ("MaiSetCacheUse", _INT, (_P, _INT)),
    ("MaiKeepSystemFonts", _INT, (_INT,)),
    ("MaiSetNumberDatabase", _INT, (_P, _S)),
    ("MaiSetExplain", _INT, (_P, _INT)),
    ("MaiSubstitute", _INT, (_P, _NAMES, _SIZE, ctypes.POINTER(_P))),
    ("MaiDescribe", _INT, (_P, _NAMES, _SIZE, ctypes.POINTER(_P))),
    ("MaiFreeRun", None, (_P,)),
    ("MaiMethodName", _S, (_INT, _INT)),
    ("MaiRunCount", _SIZE, (_P,)),
    ("MaiRunTolerance", ctypes.c_uint, (_P,)),
    ("MaiRunMatching", _INT, (_P,)),
    ("MaiRunNotes", _S, (_P,)),
    ("MaiResultText", _S, (_P, _SIZE, _INT)),
    ("MaiResultNumber", ctypes.c_long, (_P, _SIZE, _INT)),
    ("MaiResultPanose", _INT, (_P, _SIZE, _INT, ctypes.POINTER(ctypes.c_ubyte))),
    ("MaiResultNearest", _INT, (_P, _SIZE, _SIZE, ctypes.POINTER(_S), ctypes.POINTER(_S),
                                ctypes.POINTER(ctypes.c_uint), ctypes.POINTER(_S))),
    ("MaiResultPenalty", _INT, (_P, _SIZE, _SIZE, ctypes.POINTER(Penalty_))),
    ("MaiMeasure", _INT, (_P, _S, ctypes.POINTER(_P))),
    ("MaiFreeMeasurement", None, (_P,)),
    ("MaiMeasurementText", _S, (_P, _INT)),
    ("MaiMeasurementNumber", ctypes.c_long, (_P, _INT)),
    ("MaiMeasurementDigits", _INT, (_P, _INT, ctypes.POINTER(ctypes.c_ubyte))),
    ("MaiMeasurementMeasure", _INT, (_P, _SIZE, ctypes.POINTER(_S), ctypes.POINTER(ctypes.c_double),
                                     ctypes.POINTER(_S))),
    ("MaiDigitName", _S, (_INT, _INT)),
    ("MaiExceptionCount", _INT, (_P, ctypes.POINTER(_SIZE))),
    ("MaiGetException", _INT, (_P, _SIZE, ctypes.POINTER(Exception_))),
    ("MaiFindException", _INT, (_P, _S, ctypes.POINTER(_SIZE))),
    ("MaiAddException", _INT, (_P, _S, _INT, _S)),
    ("MaiChangeException", _INT, (_P, _SIZE, _INT, _S)),
    ("MaiRemoveException", _INT, (_P, _SIZE)),
    ("MaiSpellingCount", _INT, (_P, ctypes.POINTER(_SIZE))),
    ("MaiGetSpelling", _INT, (_P, _SIZE, ctypes.POINTER(Spelling_))),
    ("MaiFindSpelling", _INT, (_P, _S, ctypes.POINTER(_SIZE))),
    ("MaiAddSpelling", _INT, (_P, _S, _S)),
    ("MaiChangeSpelling", _INT, (_P, _SIZE, _S, _S)),
    ("MaiRemoveSpelling", _INT, (_P, _SIZE)),
]:
    _declare(_name, _restype, *_args)

# The outputs: fontconfig rules, specimen sheets, width comparisons.
for _name, _restype, _args in [
    ("MaiFontInstalled", _INT, (_P, _S, ctypes.POINTER(_INT))),
    ("MaiFontconfigRulesPath", _SIZE, (_S, ctypes.c_char_p, _SIZE)),
    ("MaiMakeFontconfigRules", _INT, (_P, _P, ctypes.POINTER(_P))),
    ("MaiReadFontconfigRules", _INT, (_S, ctypes.POINTER(_P), ctypes.POINTER(_INT))),
    ("MaiFreeFontconfigRules", None, (_P,)),
    ("MaiFontconfigRuleCount", _SIZE, (_P,)),
    ("MaiGetFontconfigRule", _INT, (_P, _SIZE, ctypes.POINTER(_S), ctypes.POINTER(_S), ctypes.POINTER(_INT))),
    ("MaiFontconfigRulesText", _S, (_P,)),
    ("MaiWriteFontconfigRules", _INT, (_P, _S, ctypes.POINTER(_SIZE))),
    ("MaiRemoveFontconfigRules", _INT, (_S,)),
    ("MaiAskFontconfig", _INT, (_P,)),
    ("MaiFontconfigAnswer", _INT, (_P, _SIZE, _INT, ctypes.POINTER(_S), ctypes.POINTER(_S), ctypes.POINTER(_INT))),
    ("MaiWriteSheet", _INT, (_P, _S, _S)),
    ("MaiSheetFormatKnown", _INT, (_S,)),
    ("MaiResultWidths", _INT, (_P, _SIZE, ctypes.POINTER(WidthComparison_))),
]:
    _declare(_name, _restype, *_args)

# The documents' fonts and runs over them.
_DOUBLE = ctypes.c_double
for _name, _restype, _args in [
    ("MaiReadDocument", _INT, (_S, ctypes.POINTER(_P))),
    ("MaiFreeDocument", None, (_P,)),
    ("MaiDocumentFormat", _S, (_P,)),
    ("MaiDocumentFontCount", _SIZE, (_P,)),
    ("MaiDocumentFontText", _S, (_P, _SIZE, _INT)),
    ("MaiDocumentFontNumber", ctypes.c_long, (_P, _SIZE, _INT)),
    ("MaiDocumentFontMeasure", _INT, (_P, _SIZE, _INT, ctypes.POINTER(_DOUBLE))),
    ("MaiDocumentFontWidths", ctypes.POINTER(_DOUBLE), (_P, _SIZE, ctypes.POINTER(_SIZE))),
    ("MaiDocumentFontCidWidths", _INT, (_P, _SIZE, _SIZE, ctypes.POINTER(ctypes.c_ulong),
                                        ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(_DOUBLE)),
                                        ctypes.POINTER(_SIZE))),
    ("MaiSubstituteDocuments", _INT, (_P, _NAMES, _SIZE, _INT, ctypes.POINTER(_P))),
    ("MaiRunDocumentCount", _SIZE, (_P,)),
    ("MaiRunDocumentPath", _S, (_P, _SIZE)),
    ("MaiRunDocumentError", _S, (_P, _SIZE)),
    ("MaiRunDocument", _P, (_P, _SIZE)),
    ("MaiRunDocumentResult", _INT, (_P, _SIZE, _SIZE, ctypes.POINTER(_SIZE))),
]:
    _declare(_name, _restype, *_args)

# The preference exports take tag and pointer pairs after the session;
# ctypes passes them as the variadic arguments they are.
lib.rcMAIGetPreferences.restype = ctypes.c_uint16
lib.rcMAISetPreferences.restype = ctypes.c_uint16
