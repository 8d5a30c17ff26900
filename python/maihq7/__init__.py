"""What stands in, on this machine, for each font a document names.

A thin layer over the substitution library's C API (maihq7_substitute.h)
in libmaihq7.so::

    import maihq7
    for r in maihq7.substitute(["Helvetica", "Times-Bold"]):
        print(r.requested, "->", r.family, r.style, "by", r.method)

A Session gives the preferences and the two tables (matching exceptions,
alternate spellings) of a settings file, and substitutes over them;
measure() gives a face's PANOSE number measured from its glyphs.  Every
failure raises maihq7.Error with the library's message.
"""
from __future__ import annotations

import contextlib
import ctypes
import os
from dataclasses import dataclass, field
from typing import Iterable, Iterator, List, Optional, Sequence, Tuple

from ._library import Exception_, Penalty_, Spelling_, WidthComparison_, lib

__all__ = ["Error", "Result", "Widths", "Nearest", "Penalty", "MatchingException", "Spelling", "Measure", "Measurement",
           "Session", "substitute", "measure", "digit_name", "FontconfigRule", "fontconfig_rules_text",
           "check_fontconfig", "remove_fontconfig", "keep_system_fonts", "__version__"]
__all__ += ["DocumentFont", "CidWidths", "Document", "DocumentResults", "read_document", "substitute_document",
            "substitute_documents"]

__version__: str = lib.pMAIGetVersion().decode()

_MAI_OK = 0
_NAME_SIZE = 42
_CLOSE_SAVE, _CLOSE_DISCARD = 16, 18
_PREF_DEFAULT_FONT, _PREF_MAPPING, _PREF_TOLERANCE, _PREF_SHOW_RESULTS, _TAG_END = 8, 9, 10, 11, 254
_SPELLINGS = {None: 2, "to-mac": 0, "to-windows": 1}
_KINDS = {"default-font": 0, "system-default": 1, "named": 2}
_KIND_NAMES = {number: name for name, number in _KINDS.items()}
_ERR_REFUSED = 8
_FACES_ASKED = 4

# Fields of a result (maihq7_substitute.h).
(_T_REQUESTED, _T_CONVERTED, _T_ASKED_FAMILY, _T_ASKED_STYLE, _T_FAMILY, _T_STYLE, _T_FILE, _T_CLASS,
 _T_REQUESTED_SOURCE, _T_SUBSTITUTE_SOURCE, _T_WHY, _T_EXPLANATION, _T_REQUESTED_DIGITS, _T_METHOD,
 _T_WIDTHS_FROM) = range(15)
(_N_METHOD, _N_DISTANCE, _N_WEIGHT, _N_ITALIC, _N_CONDENSED, _N_FACE_INDEX, _N_IN_AVAILABLE, _N_NEAREST,
 _N_PENALTIES, _N_INSTALLED, _N_RESPELLED) = range(11)
# Fields of a measurement.
_MT_NAME, _MT_FILE, _MT_FACE, _MT_STORED_SOURCE = range(4)
_MN_FACE_INDEX, _MN_LATIN, _MN_STORED, _MN_MEASURES = range(4)
_D_MEASURED, _D_CONFIDENCE, _D_STORED = range(3)


class Error(Exception):
    """A failure of the library: code is its result code, message its words."""

    def __init__(self, code: int, message: str) -> None:
        super().__init__(message)
        self.code = code
        self.message = message


def _encode(text: str) -> bytes:
    data = os.fsencode(text)
    if b"\0" in data:
        raise ValueError("a name holds a NUL character: %r" % text)
    return data


def _decode(data: Optional[bytes]) -> str:
    return os.fsdecode(data) if data else ""


def _check(code: int) -> None:
    if code != 0:
        raise Error(code, _decode(lib.MaiLastMessage()))


def _names(names: Sequence[str]):
    encoded = [_encode(n) for n in names]
    return (ctypes.c_char_p * max(len(encoded), 1))(*encoded), len(encoded)


@dataclass(frozen=True)
class Nearest:
    """A face near the requested number, as an explanation lists it."""
    family: str
    style: str
    distance: int
    source: str


@dataclass(frozen=True)
class Penalty:
    """What one compared digit adds to the distance (penalty None: the comparison fails)."""
    digit: int
    name: str
    requested: int
    substitute: int
    weight: int
    penalty: Optional[int]


@dataclass(frozen=True)
class Widths:
    """How much wider a substitute sets the text: ratio is its advances over
    the compared widths, summed over the characters both have; source is
    "document" (the widths the document stores for the font) or "shipped"
    (the average widths of a well-known design's metric clone); reflows is
    true beyond 5 % either way."""
    ratio: float
    characters: int
    source: str
    reflows: bool


@dataclass(frozen=True)
class Result:
    """What stands in for one requested name.

    method is the stable token ("available", "exception", "metric-clone",
    "clone-family", "relative", "panose", "script", "class", "default-font",
    "system-default", "none", "review");
    method_text says it for a person.  family is "" when nothing stands in.
    """
    requested: str
    converted: str
    family: str
    style: str
    weight: Optional[int]
    italic: Optional[bool]
    condensed: Optional[bool]
    file: str
    face_index: Optional[int]
    method: str
    method_text: str
    distance: Optional[int]
    font_class: str
    in_available: bool
    requested_panose: List[int]
    requested_source: str
    substitute_panose: List[int]
    substitute_source: str
    why: str
    widths: Optional[Widths] = None
    explanation: List[str] = field(default_factory=list)
    nearest: List[Nearest] = field(default_factory=list)
    penalties: List[Penalty] = field(default_factory=list)


def _optional(value: int) -> Optional[int]:
    return None if value < 0 else value


def _panose(run, index: int, which: int) -> List[int]:
    digits = (ctypes.c_ubyte * 10)()
    _check(lib.MaiResultPanose(run, index, which, digits))
    return list(digits)


def _result(run, i: int) -> Result:
    def text(f: int) -> str:
        return _decode(lib.MaiResultText(run, i, f))

    def number(f: int) -> int:
        return lib.MaiResultNumber(run, i, f)

    nearest = []
    for k in range(number(_N_NEAREST)):
        family, style, source = ctypes.c_char_p(), ctypes.c_char_p(), ctypes.c_char_p()
        distance = ctypes.c_uint()
        _check(lib.MaiResultNearest(run, i, k, ctypes.byref(family), ctypes.byref(style), ctypes.byref(distance),
                                    ctypes.byref(source)))
        nearest.append(Nearest(_decode(family.value), _decode(style.value), distance.value, _decode(source.value)))
    penalties = []
    for k in range(number(_N_PENALTIES)):
        p = Penalty_()
        _check(lib.MaiResultPenalty(run, i, k, ctypes.byref(p)))
        penalties.append(Penalty(p.digit, _decode(p.name), p.requested, p.substitute, p.weight, _optional(p.penalty)))
    italic, condensed = number(_N_ITALIC), number(_N_CONDENSED)
    explanation = text(_T_EXPLANATION)
    compared, widths = WidthComparison_(), None
    if lib.MaiResultWidths(run, i, ctypes.byref(compared)) == _MAI_OK:
        widths = Widths(compared.ratio, compared.characters, text(_T_WIDTHS_FROM), bool(compared.reflows))
    return Result(
        requested=text(_T_REQUESTED), converted=text(_T_CONVERTED), family=text(_T_FAMILY), style=text(_T_STYLE),
        weight=_optional(number(_N_WEIGHT)), italic=None if italic < 0 else bool(italic),
        condensed=None if condensed < 0 else bool(condensed), file=text(_T_FILE),
        face_index=_optional(number(_N_FACE_INDEX)),
        method=_decode(lib.MaiMethodName(number(_N_METHOD), 0)), method_text=text(_T_METHOD),
        distance=_optional(number(_N_DISTANCE)), font_class=text(_T_CLASS),
        in_available=number(_N_IN_AVAILABLE) == 1, requested_panose=_panose(run, i, 0),
        requested_source=text(_T_REQUESTED_SOURCE), substitute_panose=_panose(run, i, 1),
        substitute_source=text(_T_SUBSTITUTE_SOURCE), why=text(_T_WHY), widths=widths,
        explanation=explanation.split("\n") if explanation else [], nearest=nearest, penalties=penalties)


@dataclass(frozen=True)
class Measure:
    """One measure of the glyphs: its name ("weight"), its value (a ratio,
    or degrees; 0 when the letters it needs are missing) and what it
    measures ("cap height / H stem")."""
    name: str
    value: float
    meaning: str


@dataclass(frozen=True)
class Measurement:
    """A face's PANOSE number measured from its glyphs, beside the number
    stored for it.

    face is "Family Style" for an installed face, None for a file given;
    confidence is each measured digit's, 0 (a guess) to 100; stored and
    stored_source are None when no number is stored for the face; latin
    says whether it has the Latin letters (H, O, n, o) the measures need.
    """
    name: str
    file: str
    face_index: int
    face: Optional[str]
    latin: bool
    measured: List[int]
    confidence: List[int]
    stored: Optional[List[int]]
    stored_source: Optional[str]
    measures: List[Measure]


def _measurement(m) -> Measurement:
    def digits(which: int) -> List[int]:
        out = (ctypes.c_ubyte * 10)()
        _check(lib.MaiMeasurementDigits(m, which, out))
        return list(out)

    measures = []
    for k in range(lib.MaiMeasurementNumber(m, _MN_MEASURES)):
        name, meaning, value = ctypes.c_char_p(), ctypes.c_char_p(), ctypes.c_double()
        _check(lib.MaiMeasurementMeasure(m, k, ctypes.byref(name), ctypes.byref(value), ctypes.byref(meaning)))
        measures.append(Measure(_decode(name.value), value.value, _decode(meaning.value)))
    stored = lib.MaiMeasurementNumber(m, _MN_STORED) == 1
    face = _decode(lib.MaiMeasurementText(m, _MT_FACE))
    return Measurement(
        name=_decode(lib.MaiMeasurementText(m, _MT_NAME)), file=_decode(lib.MaiMeasurementText(m, _MT_FILE)),
        face_index=lib.MaiMeasurementNumber(m, _MN_FACE_INDEX), face=face or None,
        latin=lib.MaiMeasurementNumber(m, _MN_LATIN) == 1, measured=digits(_D_MEASURED),
        confidence=digits(_D_CONFIDENCE), stored=digits(_D_STORED) if stored else None,
        stored_source=_decode(lib.MaiMeasurementText(m, _MT_STORED_SOURCE)) if stored else None,
        measures=measures)


def digit_name(family_kind: int, digit: int) -> str:
    """What digit (0..9) of a PANOSE number of this family kind classifies:
    "family kind", "serif style", "weight", ..."""
    name = lib.MaiDigitName(family_kind, digit)
    if name is None:
        raise ValueError("a PANOSE number has digits 0 to 9: %r" % digit)
    return _decode(name)


@dataclass(frozen=True)
class MatchingException:
    """An entry of the matching exceptions table: kind is "named",
    "default-font" or "system-default"."""
    missing: str
    substitute: str
    kind: str


@dataclass(frozen=True)
class Spelling:
    """An entry of the alternate spellings table."""
    macintosh: str
    windows: str


class Preferences:
    """The session's preferences, read and changed in place."""

    def __init__(self, session: "Session") -> None:
        self._session = session

    def _get(self, tag: int, value) -> None:
        code = lib.rcMAIGetPreferences(self._session._handle(), ctypes.c_uint32(tag), ctypes.byref(value),
                                       ctypes.c_uint32(_TAG_END))
        if code != _MAI_OK:
            raise Error(code, "cannot read the preferences (error %d)" % code)

    def _set(self, tag: int, value) -> None:
        code = lib.rcMAISetPreferences(self._session._handle(), ctypes.c_uint32(tag), ctypes.byref(value),
                                       ctypes.c_uint32(_TAG_END))
        if code != _MAI_OK:
            raise Error(code, "cannot change the preferences (error %d)" % code)

    @property
    def default_font(self) -> str:
        name = ctypes.create_string_buffer(_NAME_SIZE)
        self._get(_PREF_DEFAULT_FONT, name)
        return _decode(name.value)

    @default_font.setter
    def default_font(self, name: str) -> None:
        """The library puts the system font in place of a font that is not installed."""
        self._set(_PREF_DEFAULT_FONT, ctypes.create_string_buffer(_encode(name)[:_NAME_SIZE - 1], _NAME_SIZE))

    @property
    def tolerance(self) -> int:
        value = ctypes.c_uint16()
        self._get(_PREF_TOLERANCE, value)
        return value.value

    @tolerance.setter
    def tolerance(self, value: int) -> None:
        if not 0 <= value <= 100:
            raise ValueError("the tolerance is a whole number from 0 to 100: %r" % value)
        self._set(_PREF_TOLERANCE, ctypes.c_uint16(value))

    @property
    def mapping(self) -> bool:
        value = ctypes.c_uint16()
        self._get(_PREF_MAPPING, value)
        return value.value != 0

    @mapping.setter
    def mapping(self, on: bool) -> None:
        self._set(_PREF_MAPPING, ctypes.c_uint16(8 if on else 0))

    @property
    def show_results(self) -> bool:
        value = ctypes.c_uint32()
        self._get(_PREF_SHOW_RESULTS, value)
        return value.value != 0

    @show_results.setter
    def show_results(self, on: bool) -> None:
        self._set(_PREF_SHOW_RESULTS, ctypes.c_uint32(1 if on else 0))


class ExceptionsTable:
    """The matching exceptions: missing font -> substitute, in name order."""

    def __init__(self, session: "Session") -> None:
        self._session = session

    def __iter__(self) -> Iterator[MatchingException]:
        return iter(self.list())

    def __len__(self) -> int:
        count = ctypes.c_size_t()
        _check(lib.MaiExceptionCount(self._session._handle(), ctypes.byref(count)))
        return count.value

    def _at(self, index: int) -> MatchingException:
        e = Exception_()
        _check(lib.MaiGetException(self._session._handle(), index, ctypes.byref(e)))
        return MatchingException(_decode(e.missing), _decode(e.substitute), _KIND_NAMES.get(e.kind, "named"))

    def _index(self, missing: str) -> int:
        index = ctypes.c_size_t()
        _check(lib.MaiFindException(self._session._handle(), _encode(missing), ctypes.byref(index)))
        return index.value

    def list(self) -> List[MatchingException]:
        return [self._at(i) for i in range(len(self))]

    def find(self, missing: str) -> Optional[MatchingException]:
        """The entry for a missing font (letter case aside), or None."""
        try:
            return self._at(self._index(missing))
        except Error as e:
            if e.code == 7:
                return None
            raise

    def add(self, missing: str, substitute: str = "", kind: str = "named") -> None:
        """kind "default-font" or "system-default" needs no substitute."""
        _check(lib.MaiAddException(self._session._handle(), _encode(missing), _KINDS[kind], _encode(substitute)))

    def change(self, missing: str, substitute: str = "", kind: str = "named") -> None:
        _check(lib.MaiChangeException(self._session._handle(), self._index(missing), _KINDS[kind],
                                      _encode(substitute)))

    def remove(self, missing: str) -> None:
        _check(lib.MaiRemoveException(self._session._handle(), self._index(missing)))


class SpellingsTable:
    """The alternate spellings: Macintosh name <-> Windows name, in name order."""

    def __init__(self, session: "Session") -> None:
        self._session = session

    def __iter__(self) -> Iterator[Spelling]:
        return iter(self.list())

    def __len__(self) -> int:
        count = ctypes.c_size_t()
        _check(lib.MaiSpellingCount(self._session._handle(), ctypes.byref(count)))
        return count.value

    def _at(self, index: int) -> Spelling:
        e = Spelling_()
        _check(lib.MaiGetSpelling(self._session._handle(), index, ctypes.byref(e)))
        return Spelling(_decode(e.macintosh), _decode(e.windows))

    def _index(self, macintosh: str) -> int:
        index = ctypes.c_size_t()
        _check(lib.MaiFindSpelling(self._session._handle(), _encode(macintosh), ctypes.byref(index)))
        return index.value

    def list(self) -> List[Spelling]:
        return [self._at(i) for i in range(len(self))]

    def find(self, macintosh: str) -> Optional[Spelling]:
        try:
            return self._at(self._index(macintosh))
        except Error as e:
            if e.code == 7:
                return None
            raise

    def add(self, macintosh: str, windows: str) -> None:
        _check(lib.MaiAddSpelling(self._session._handle(), _encode(macintosh), _encode(windows)))

    def change(self, macintosh: str, windows: str, new_macintosh: Optional[str] = None) -> None:
        _check(lib.MaiChangeSpelling(self._session._handle(), self._index(macintosh),
                                     _encode(new_macintosh if new_macintosh is not None else macintosh),
                                     _encode(windows)))

    def remove(self, macintosh: str) -> None:
        _check(lib.MaiRemoveSpelling(self._session._handle(), self._index(macintosh)))


@dataclass(frozen=True)
class FontconfigRule:
    """A requested family and the family fontconfig is to put after it;
    answers (after check_fontconfig) is fontconfig's (family, style) for
    the regular, bold, italic and bold italic faces."""
    requested: str
    substitute: str
    writable: bool = True
    answers: Tuple[Tuple[str, str], ...] = ()
    holds: bool = False  # every face answered is the substitute's


def _rules_of(rules, asked: bool = False) -> List[FontconfigRule]:
    out = []
    for i in range(lib.MaiFontconfigRuleCount(rules)):
        requested, substitute, writable = ctypes.c_char_p(), ctypes.c_char_p(), ctypes.c_int()
        _check(lib.MaiGetFontconfigRule(rules, i, ctypes.byref(requested), ctypes.byref(substitute),
                                        ctypes.byref(writable)))
        answers, holds = [], asked
        for face in range(_FACES_ASKED if asked else 0):
            family, style, of_substitute = ctypes.c_char_p(), ctypes.c_char_p(), ctypes.c_int()
            _check(lib.MaiFontconfigAnswer(rules, i, face, ctypes.byref(family), ctypes.byref(style),
                                           ctypes.byref(of_substitute)))
            answers.append((_decode(family.value), _decode(style.value)))
            holds = holds and of_substitute.value == 1
        out.append(FontconfigRule(_decode(requested.value), _decode(substitute.value), writable.value == 1,
                                  tuple(answers), holds))
    return out


@contextlib.contextmanager
def _read_rules(config_home: Optional[str]):
    rules, changed = ctypes.c_void_p(), ctypes.c_int()
    _check(lib.MaiReadFontconfigRules(_encode(config_home) if config_home else None, ctypes.byref(rules),
                                      ctypes.byref(changed)))
    try:
        yield rules, changed.value == 1
    finally:
        lib.MaiFreeFontconfigRules(rules)


def fontconfig_rules_text(config_home: Optional[str] = None) -> str:
    """The text of the rules file write_fontconfig() wrote."""
    with _read_rules(config_home) as (rules, _):
        return _decode(lib.MaiFontconfigRulesText(rules))


def check_fontconfig(config_home: Optional[str] = None) -> List[FontconfigRule]:
    """Each rule of the file with what fontconfig answers now for its
    requested family, face by face, as fc-match would."""
    with _read_rules(config_home) as (rules, changed):
        if changed:
            raise Error(_ERR_REFUSED, "the fontconfig rules file was changed by hand")
        _check(lib.MaiAskFontconfig(rules))
        return _rules_of(rules, asked=True)


def remove_fontconfig(config_home: Optional[str] = None) -> None:
    """Deletes the rules file (only one the library wrote), and the folders
    its first write made when they are empty."""
    _check(lib.MaiRemoveFontconfigRules(_encode(config_home) if config_home else None))


class Session:
    """A mapping session over a settings file (None: the built-in defaults,
    never saved) and the system's fonts or those of fonts_dir.

    Use it in a with block, or call close(); changes to the preferences and
    tables are written only by save() or close(save=True).
    """

    def __init__(self, settings: Optional[str] = None, fonts_dir: Optional[str] = None) -> None:
        self._session = None
        self._folder = None
        self._settings = settings
        if fonts_dir is not None:
            folder = ctypes.c_void_p()
            _check(lib.MaiOpenFontsFolder(_encode(fonts_dir), ctypes.byref(folder)))
            self._folder = folder
        session = ctypes.c_void_p()
        dc = lib.MaiFontsFolderDC(self._folder) if self._folder else None
        code = lib.rcMAIOpenMappingSession(ctypes.byref(session), _encode(settings) if settings else None, dc, None,
                                           None, 0)
        if code != _MAI_OK:
            self._close_folder()
            raise Error(code, "cannot open a mapping session (error %d)" % code)
        self._session = session
        self.preferences = Preferences(self)
        self.exceptions = ExceptionsTable(self)
        self.spellings = SpellingsTable(self)

    def _handle(self):
        if self._session is None:
            raise Error(1, "the session is closed")
        return self._session

    def _close_folder(self) -> None:
        if self._folder:
            lib.MaiCloseFontsFolder(self._folder)
        self._folder = None

    @contextlib.contextmanager
    def _run(self, make, available: Optional[Sequence[str]] = None, tolerance: Optional[int] = None,
             spelling: Optional[str] = None, use_cache: bool = True, database: Optional[str] = None,
             explain: bool = False):
        """A run of the library with the options, make(substituter, run
        pointer) filling it; freed when the block ends."""
        if spelling not in _SPELLINGS:
            raise ValueError("spelling is None, 'to-windows' or 'to-mac': %r" % spelling)
        substituter = ctypes.c_void_p()
        _check(lib.MaiOpenSubstituter(self._handle(), self._folder, ctypes.byref(substituter)))
        run = ctypes.c_void_p()
        try:
            given, count = _names(available or [])
            _check(lib.MaiSetAvailable(substituter, given, count))
            _check(lib.MaiSetTolerance(substituter, -1 if tolerance is None else tolerance))
            _check(lib.MaiSetSpelling(substituter, _SPELLINGS[spelling]))
            _check(lib.MaiSetCacheUse(substituter, int(use_cache)))
            _check(lib.MaiSetNumberDatabase(substituter, _encode(database) if database else None))
            _check(lib.MaiSetExplain(substituter, int(explain)))
            _check(make(substituter, ctypes.byref(run)))
            yield run
        finally:
            lib.MaiFreeRun(run)
            lib.MaiCloseSubstituter(substituter)

    def substitute(self, names: Iterable[str], available: Optional[Sequence[str]] = None,
                   tolerance: Optional[int] = None, spelling: Optional[str] = None, use_cache: bool = True,
                   database: Optional[str] = None, explain: bool = False) -> List[Result]:
        """What stands in for each name, in order.

        available: the fonts to map onto instead of the installed ones;
        tolerance: for this call only; spelling: "to-windows" or "to-mac"
        first; database: the user's number database file; explain: keep
        the nearest faces, the penalties and the explanation.
        """
        with self._names_run(names, available, tolerance, spelling, use_cache, database, explain) as run:
            return [_result(run, i) for i in range(lib.MaiRunCount(run))]

    def _names_run(self, names: Iterable[str], *options, **named):
        """A run over names (substitute()'s options), freed when the block ends."""
        requested, count = _names(list(names))
        return self._run(lambda substituter, run: lib.MaiSubstitute(substituter, requested, count, run),
                         *options, **named)

    def installed(self, family: str) -> bool:
        """Whether the session's fonts (the system's or fonts_dir's) have the family."""
        answer = ctypes.c_int()
        _check(lib.MaiFontInstalled(self._handle(), _encode(family), ctypes.byref(answer)))
        return answer.value == 1

    def write_sheet(self, path: str, names: Iterable[str], outside: Optional[str] = "not installed",
                    **options) -> None:
        """Draws a specimen sheet of what stands in for names at path (.png,
        .svg or .pdf): a row per name, its sample in the substitute's face.
        outside marks a substitute outside the fonts mapped onto; options
        as substitute() takes them."""
        with self._names_run(names, **options) as run:
            _check(lib.MaiWriteSheet(run, _encode(path), _encode(outside) if outside else None))

    def fontconfig_rules(self, names: Iterable[str] = (), documents: Iterable[str] = (),
                         **options) -> List[FontconfigRule]:
        """The rules write_fontconfig() would write, without writing them."""
        with self._rules(names, documents, options) as rules:
            return _rules_of(rules)

    def write_fontconfig(self, names: Iterable[str] = (), config_home: Optional[str] = None,
                         documents: Iterable[str] = (), **options) -> int:
        """Writes the matching exceptions, and the substitutes for names or
        for the fonts the documents ask for and do not embed (options as
        substitute() takes them), as fontconfig rules in
        config_home (None: $XDG_CONFIG_HOME or ~/.config), so that every
        program asking fontconfig follows them; returns how many rules the
        file holds.  A link or a file the library did not write there is
        never replaced, and a file fontconfig refuses never installed."""
        written = ctypes.c_size_t()
        with self._rules(names, documents, options) as rules:
            _check(lib.MaiWriteFontconfigRules(rules, _encode(config_home) if config_home else None,
                                               ctypes.byref(written)))
        return written.value

    @contextlib.contextmanager
    def _rules(self, names: Iterable[str], documents: Iterable[str], options: dict):
        """The rules of the exceptions and of a run of names or documents; a
        document that cannot be read raises, so that no rule goes amiss."""
        names, documents = list(names), list(documents)
        if names and documents:
            raise ValueError("names or documents, not both")
        rules = ctypes.c_void_p()
        with contextlib.ExitStack() as stack:
            run = None
            if names:
                run = stack.enter_context(self._names_run(names, **options))
            elif documents:
                given, count = _names(documents)
                run = stack.enter_context(self._run(
                    lambda substituter, out: lib.MaiSubstituteDocuments(substituter, given, count, 0, out), **options))
                for d in range(lib.MaiRunDocumentCount(run)):
                    error = _decode(lib.MaiRunDocumentError(run, d))
                    if error:
                        raise Error(_ERR_DOCUMENT, "%s: %s" % (documents[d], error))
            _check(lib.MaiMakeFontconfigRules(self._handle(), run, ctypes.byref(rules)))
        try:
            yield rules
        finally:
            lib.MaiFreeFontconfigRules(rules)

    def measure(self, name_or_file: str, use_cache: bool = True, database: Optional[str] = None) -> Measurement:
        """The PANOSE number of a face measured from its glyphs, beside the
        number stored for it.  name_or_file is a font file (its first face)
        or the name of an installed face (of the session's fonts); database:
        the user's number database file."""
        substituter = ctypes.c_void_p()
        _check(lib.MaiOpenSubstituter(self._handle(), self._folder, ctypes.byref(substituter)))
        m = ctypes.c_void_p()
        try:
            _check(lib.MaiSetCacheUse(substituter, int(use_cache)))
            _check(lib.MaiSetNumberDatabase(substituter, _encode(database) if database else None))
            _check(lib.MaiMeasure(substituter, _encode(name_or_file), ctypes.byref(m)))
            return _measurement(m)
        finally:
            lib.MaiFreeMeasurement(m)
            lib.MaiCloseSubstituter(substituter)

    def substitute_documents(self, paths: Iterable[str], all: bool = False, available: Optional[Sequence[str]] = None,
                             tolerance: Optional[int] = None, spelling: Optional[str] = None, use_cache: bool = True,
                             database: Optional[str] = None, explain: bool = False) -> List["DocumentResults"]:
        """What stands in for the fonts each document asks for, each once
        per document; the fonts a document embeds or supplies only with
        all.  A document that cannot be read has its error and no fonts;
        the others are mapped.  Options as substitute() takes them."""
        given, count = _names(list(paths))
        with self._run(lambda substituter, run: lib.MaiSubstituteDocuments(substituter, given, count, int(all), run),
                       available, tolerance, spelling, use_cache, database, explain) as run:
            return _document_results(run)

    def save(self) -> None:
        """Writes the settings file and closes the session."""
        if self._settings is None:
            raise Error(1, "a session over the built-in defaults has no settings file to write")
        code = lib.rcMAICloseMappingSession(self._handle(), _CLOSE_SAVE)
        self._session = None
        self._close_folder()
        if code != _MAI_OK:
            raise Error(code, "cannot write settings file: %s" % self._settings)

    def close(self, save: bool = False) -> None:
        if save:
            self.save()
            return
        if self._session is not None:
            lib.rcMAICloseMappingSession(self._session, _CLOSE_DISCARD)
        self._session = None
        self._close_folder()

    def __enter__(self) -> "Session":
        return self

    def __exit__(self, *exc) -> None:
        self.close()

    def __del__(self) -> None:
        self.close()


def keep_system_fonts(keep: bool = True) -> None:
    """For this process: keep the system's fonts and fontconfig's answers in
    the user's cache folder between processes, checked against every file
    they came from, so that a process asking nothing new loads no font
    configuration.  Takes effect only before the first Session looks at the
    system's fonts."""
    _check(lib.MaiKeepSystemFonts(int(keep)))


def substitute(names: Iterable[str], fonts_dir: Optional[str] = None, settings: Optional[str] = None,
               **options) -> List[Result]:
    """What stands in for each name over the system's fonts or those of
    fonts_dir, with the preferences of settings (None: the built-in
    defaults); options as Session.substitute takes them."""
    with Session(settings, fonts_dir) as session:
        return session.substitute(names, **options)


def measure(name_or_file: str, fonts_dir: Optional[str] = None, settings: Optional[str] = None,
            **options) -> Measurement:
    """The PANOSE number of a font file's first face, or of an installed
    face of the system's fonts or those of fonts_dir, measured from its
    glyphs; options as Session.measure takes them."""
    with Session(settings, fonts_dir) as session:
        return session.measure(name_or_file, **options)


# ---- Documents ----

_EMBEDDED = {0: "none", 1: "whole", 2: "subset"}
_F_NAME, _F_TYPE, _F_ENCODING, _F_FACE = range(4)
_FN_EMBEDDED, _FN_GENERIC, _FN_FIRST_CHAR, _FN_FLAGS, _FN_WIDTH_COUNT, _FN_CID_RUNS = range(6)
_M_ITALIC_ANGLE, _M_STEM_V, _M_AVG_WIDTH = range(3)
_ERR_NOT_FOUND, _ERR_DOCUMENT = 7, 13


@dataclass(frozen=True)
class CidWidths:
    """Widths of CID codes first..last: one for them all, or one a code."""
    first: int
    last: int
    widths: List[float]


@dataclass(frozen=True)
class DocumentFont:
    """A font a document asks for, with what the document says of it.

    name is as the document writes it ("ABCDEF+CMR10"); embedded is
    "none", "whole" or "subset"; generic is True for a style sheet's
    generic family.  The widths and the descriptor's numbers are a PDF's.
    """
    name: str
    embedded: str
    generic: bool
    type: str
    encoding: str
    face: str
    first_char: Optional[int]
    widths: List[float]
    cid_widths: List[CidWidths]
    flags: Optional[int]
    italic_angle: Optional[float]
    stem_v: Optional[float]
    avg_width: Optional[float]


@dataclass(frozen=True)
class Document:
    """The fonts of one document, each once, in the order it names them."""
    path: str
    format: str
    fonts: List[DocumentFont]


@dataclass(frozen=True)
class DocumentResults:
    """One document of a run: its fonts and, for each, what stands in for
    it (None when it is not mapped); error is "" when it was read."""
    path: str
    format: str
    error: str
    fonts: List[DocumentFont]
    results: List[Optional[Result]]


def _measure(document, i: int, field_: int) -> Optional[float]:
    value = ctypes.c_double()
    code = lib.MaiDocumentFontMeasure(document, i, field_, ctypes.byref(value))
    if code == _ERR_NOT_FOUND:
        return None
    _check(code)
    return value.value


def _cid_widths(document, i: int) -> List[CidWidths]:
    runs = []
    for k in range(lib.MaiDocumentFontNumber(document, i, _FN_CID_RUNS)):
        first, last, count = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_size_t()
        widths = ctypes.POINTER(ctypes.c_double)()
        _check(lib.MaiDocumentFontCidWidths(document, i, k, ctypes.byref(first), ctypes.byref(last),
                                            ctypes.byref(widths), ctypes.byref(count)))
        runs.append(CidWidths(first.value, last.value, [widths[j] for j in range(count.value)]))
    return runs


def _document_font(document, i: int) -> DocumentFont:
    def number(f: int) -> int:
        return lib.MaiDocumentFontNumber(document, i, f)

    def text(f: int) -> str:
        return _decode(lib.MaiDocumentFontText(document, i, f))

    count = ctypes.c_size_t()
    widths = lib.MaiDocumentFontWidths(document, i, ctypes.byref(count))
    return DocumentFont(
        name=text(_F_NAME), embedded=_EMBEDDED.get(number(_FN_EMBEDDED), "none"), generic=number(_FN_GENERIC) == 1,
        type=text(_F_TYPE), encoding=text(_F_ENCODING), face=text(_F_FACE),
        first_char=_optional(number(_FN_FIRST_CHAR)), widths=[widths[j] for j in range(count.value)],
        cid_widths=_cid_widths(document, i), flags=_optional(number(_FN_FLAGS)),
        italic_angle=_measure(document, i, _M_ITALIC_ANGLE), stem_v=_measure(document, i, _M_STEM_V),
        avg_width=_measure(document, i, _M_AVG_WIDTH))


def _document_fonts(document) -> List[DocumentFont]:
    return [_document_font(document, i) for i in range(lib.MaiDocumentFontCount(document))]


def _document_results(run) -> List[DocumentResults]:
    documents = []
    for d in range(lib.MaiRunDocumentCount(run)):
        document = lib.MaiRunDocument(run, d)
        fonts = _document_fonts(document)
        results: List[Optional[Result]] = []
        for i in range(len(fonts)):
            index = ctypes.c_size_t()
            code = lib.MaiRunDocumentResult(run, d, i, ctypes.byref(index))
            if code != _ERR_NOT_FOUND:
                _check(code)
            results.append(None if code == _ERR_NOT_FOUND else _result(run, index.value))
        documents.append(DocumentResults(path=_decode(lib.MaiRunDocumentPath(run, d)),
                                         format=_decode(lib.MaiDocumentFormat(document)),
                                         error=_decode(lib.MaiRunDocumentError(run, d)), fonts=fonts,
                                         results=results))
    return documents


def read_document(path: str) -> Document:
    """The fonts a PDF, PostScript, SVG, HTML, CSS, OpenDocument or Office
    Open XML file asks for; raises Error when it cannot be read."""
    document = ctypes.c_void_p()
    code = lib.MaiReadDocument(_encode(path), ctypes.byref(document))
    if code != 0:
        raise Error(code, "%s: %s" % (path, _decode(lib.MaiLastMessage())))
    try:
        return Document(path=path, format=_decode(lib.MaiDocumentFormat(document)), fonts=_document_fonts(document))
    finally:
        lib.MaiFreeDocument(document)


def substitute_documents(paths: Iterable[str], all: bool = False, fonts_dir: Optional[str] = None,
                         settings: Optional[str] = None, **options) -> List[DocumentResults]:
    """What stands in for the fonts of each document (Session.substitute_documents)."""
    with Session(settings, fonts_dir) as session:
        return session.substitute_documents(paths, all=all, **options)


def substitute_document(path: str, all: bool = False, fonts_dir: Optional[str] = None,
                        settings: Optional[str] = None, **options) -> DocumentResults:
    """What stands in for the fonts of one document; raises Error when it
    cannot be read."""
    document, = substitute_documents([path], all=all, fonts_dir=fonts_dir, settings=settings, **options)
    if document.error:
        raise Error(_ERR_DOCUMENT, "%s: %s" % (path, document.error))
    return document
