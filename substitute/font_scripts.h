/*
 * The writing system a family is made for, when it is not Latin: read
 * from words of its name (Mincho, SimSun, Naskh, Padauk), and, for an
 * installed face, from fontconfig's language data.  A request for such a
 * family goes to a face that covers its script before any Latin face.
 */
#ifndef MAIMAP_FONT_SCRIPTS_H
#define MAIMAP_FONT_SCRIPTS_H

#include <cstdint>
#include <string>

#include "font_class.h"

constexpr int NO_SCRIPT = -1;

/* An index into the table of scripts, or NO_SCRIPT. */
int ScriptOfName(const std::string &family);

/* Whether a family is made for a script other than Latin, by its name. */
bool bMadeForAnotherScript(const std::string &family);

/* The scripts a face's languages cover, a bit per script of the table;
 * languages as the platform gives them, each between '|' ("|en|ja|"). */
std::uint64_t ScriptsOfLanguages(const std::string &languages);

/* The scripts without a language of the platform's that a family's name
 * says it is made for ("Noto Sans Tai Viet", "Noto Sans Vai"). */
std::uint64_t ScriptsOfUnlistedName(const std::string &family);

/* Scripts of the table have a bit each; the rarer scripts are known only
 * by their names, and a face covers one when its family names it ("Noto
 * Sans Balinese"). */
constexpr int FIRST_NAMED_SCRIPT = 64;

inline bool bCoversScript(std::uint64_t scripts, int script) {
    return script >= 0 && script < FIRST_NAMED_SCRIPT && (scripts & (std::uint64_t{1} << script)) != 0;
}

/* A face's cover of a script, from its scripts' bits or its family's name. */
bool bFaceCoversScript(std::uint64_t scripts, const std::string &family, int script);

/* Whether a script is Chinese, Japanese or Korean. */
bool bEastAsianScript(int script);

/* "Japanese", "Arabic": for the reason a result gives. */
const char *ScriptText(int script);

/* The class the name's words give within its script (Mincho and Song are
 * serif, Gothic and Hei sans); unknown when they say none. */
FontClass ClassWithinScript(const std::string &family);

/* The region mark a pan-CJK family carries for the script ("JP"); empty
 * for the other scripts. */
const char *ScriptRegion(int script);
/* The region a name of the script asks: its last word's for a pan-CJK
 * family ("Source Han Sans TC": "TC"), else the script's. */
const char *RegionOfName(const std::string &family, int script);

#endif
