"""The default list's recipe: its rule on small cases, and the committed list against the rule."""

import shutil
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "data"))
import word_list_recipe as recipe  # noqa: E402

# (name, ngerman, npm forms, npm nouns, words that must be in the list, words that must not)
RULE_CASES = [
    ("a name with only a genitive is dropped, with its genitive",
     ["Anna", "Annas", "Haus", "Hauses"], [], [], ["Haus"], ["Anna", "Annas"]),
    ("a noun with a plural in the list is kept, with its genitive",
     ["Ozelot", "Ozelote", "Ozelots"], [], [], ["Ozelot", "Ozelote", "Ozelots"], []),
    ("an umlaut plural counts", ["Gaul", "Gäule"], [], [], ["Gaul", "Gäule"], []),
    ("a demonym is no umlaut plural", ["Finnland", "Finnländer", "Finnlands"], ["Finnländer"],
     ["Finnländer:M"], ["Finnländer"], ["Finnland", "Finnlands"]),
    ("a noun of its own is no plural", ["Kant", "Kante", "Kanten"], [], ["Kante:F"],
     ["Kante", "Kanten"], ["Kant"]),
    ("a genitive in -es beside a feminine noun of its own", ["Tablett", "Tablettes", "Tablette"],
     [], ["Tablette:F"], ["Tablett", "Tablettes"], []),
    ("a noun suffix keeps a word without forms", ["Gerechtigkeit"], [], [], ["Gerechtigkeit"], []),
    ("a lower-case form keeps a nominalised word", ["Essen", "essen"], [], [],
     ["Essen", "essen"], []),
    ("a name the npm forms hold is kept", ["Wetter"], ["Wetter", "Wetters"], ["Wetter:N"],
     ["Wetter", "Wetters"], []),
    ("abbreviations are dropped", ["USA", "StGB", "GmbH", "Kfz", "bzw", "km"], ["Pkw", "Pkws"], [],
     [], ["USA", "StGB", "GmbH", "Kfz", "bzw", "km", "Pkw", "Pkws"]),
    ("letters only, 2 to 15 letters", ["a", "E-Mail", "Haus1", "geht's", "Donaudampfschifffahrt"],
     ["zu"], [], ["zu"], ["a", "E-Mail", "Haus1", "geht's", "Donaudampfschifffahrt"]),
    ("a ß word in both spellings", ["Straße", "Straßen", "groß"], [], [],
     ["Straße", "Strasse", "Straßen", "Strassen", "groß", "gross"], []),
    ("no SS spelling longer than the board",
     ["straßenbahnfrei"], [], [], ["straßenbahnfrei"], ["strassenbahnfrei"]),
    ("a form of a kept noun follows it, -n only where it makes a plural",
     ["Blume", "Blumen", "Mai", "Maie", "Main"], [], [], ["Blume", "Blumen", "Mai"], ["Main"]),
]

# Words of ngerman, by what the rule does with them in the committed list:
# (name, words that must be in it, words that must not)
COMMITTED_CASES = [
    ("names with only a genitive beside them go, with it", [],
     ["Anna", "Annas", "Peter", "Peters", "Maria", "Marias", "Karl", "Karls", "Heinrich",
      "Heinrichs", "Goethe", "Goethes", "Kant", "Kants"]),
    ("places with only a genitive beside them go, with it", [],
     ["Berlin", "Berlins", "Hamburg", "Hamburgs", "Rhein", "Rheins", "Frankreich", "Frankreichs",
      "Finnland", "Finnlands", "Europa", "Europas", "Main"]),
    ("common nouns stay with their case and plural forms",
     ["Haus", "Hauses", "Häuser", "Tisch", "Tisches", "Tische", "Mond", "Monde", "Monden",
      "Blume", "Blumen", "Mai"], []),
    ("an umlaut plural keeps its noun", ["Gaul", "Gäule"], []),
    ("nouns of their own beside a dropped name stay",
     ["Kante", "Kanten", "Finnländer", "Europäer", "Berliner"], []),
    ("a genitive in -es beside a feminine noun of its own", ["Tablett", "Tablettes"], []),
    ("a nominalised word and its verb", ["Essen", "essen"], []),
    ("a noun suffix keeps a word without forms", ["Gerechtigkeit"], []),
    ("a noun the npm forms hold, with its genitive", ["Wetter", "Wetters"], []),
    ("ß words in both spellings", ["Straße", "Strasse", "Straßen", "Strassen"], []),
    ("abbreviations go", [], ["USA", "GmbH", "Kfz", "Pkw", "km"]),
    ("compounds the web list attests, with their last part's forms",
     ["Zahnbürste", "Zahnbürsten", "Busfahrer", "Winterjacke", "Winterjacken", "Rotwein",
      "Heizkosten"], []),
    ("names of waters, mountains and firms the web list holds stay out", [],
     ["Bodensee", "Zugspitze", "Mittelmeer", "Kaufland", "Rossmann", "Matterhorn"]),
]


class RuleTest(unittest.TestCase):
    def test_rule_cases(self):
        for name, ngerman, npm, nouns, present, absent in RULE_CASES:
            with self.subTest(name):
                words = set(recipe.select_words(ngerman, npm, nouns))
                for word in present:
                    self.assertIn(word, words)
                for word in absent:
                    self.assertNotIn(word, words)

    def test_separable_verb_forms_are_joined(self):
        entry = {"PRÄ": {"S": {"1": ["arbeite", "ab"]}}, "INF": "abarbeiten", "hasPrefix": True}
        self.assertEqual(set(recipe.strings_in(entry)), {"arbeite", "abarbeite", "abarbeiten"})

    def test_the_checker_upper_casing_keeps_sharp_s(self):
        self.assertEqual(recipe.german_upper("Straße"), "STRAßE")


class CommittedListTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.words = recipe.read_word_list()

    def test_every_word_follows_the_shape_rules(self):
        bad = [w for w in self.words
               if not recipe.is_plain_word(w) or recipe.is_abbreviation(w)
               or not recipe.has_vowel(w)]
        self.assertEqual(bad[:20], [])

    def test_every_sharp_s_word_has_its_ss_spelling(self):
        words = set(self.words)
        lacking = [w for w in self.words if "ß" in w and len(w) + w.count("ß") <= 15
                   and recipe.ss_spelling(w) not in words]
        self.assertEqual(lacking[:20], [])

    def test_sorted_and_distinct(self):
        self.assertEqual(self.words, sorted(set(self.words)))

    def test_names_go_and_common_nouns_stay(self):
        words = set(self.words)
        for name, present, absent in COMMITTED_CASES:
            with self.subTest(name):
                self.assertEqual([w for w in present if w not in words], [])
                self.assertEqual([w for w in absent if w in words], [])


# (name, adjectives, words the sources hold, forms that must follow, forms that must not)
COMPARISON_CASES = [
    ("one declined comparative brings the whole declension", ["schnell"],
     ["schnellere", "schnellsten"],
     ["schneller", "schnelleren", "schnellerem", "schnellerer", "schnelleres", "schnellste",
      "schnellstem", "schnellster", "schnellstes"], []),
    ("the umlaut stem", ["kalt"], ["kältere"], ["kälter", "kälteren", "kälteres"], ["kalterem"]),
    ("a positive in -er is no comparative", ["sauber"], ["saubere", "sauberen"], [],
     ["sauberer", "saubererem"]),
    ("the bare -er form proves nothing", ["klein"], ["kleiner"], [], ["kleinerem"]),
    ("an adjective in -el drops its e", ["dunkel"], ["dunklere"], ["dunkler", "dunkleres"],
     ["dunkelerem"]),
    ("the superlative keeps the spelling the sources give", ["bedeutend"], ["bedeutendste"],
     ["bedeutendsten", "bedeutendstem"], ["bedeutendeste"]),
    ("a word of one syllable in -t takes -est too", ["hart"], ["härtste"],
     ["härteste", "härtestem", "härtester"], []),
    ("nass compares with and without the umlaut", ["nass"], ["nassere"],
     ["nässer", "nässere", "nässeren"], []),
    ("no umlaut twin for an adjective that does not allow it", ["kalt"], ["kältere"], [],
     ["kalter" + "em"]),
]

# (name, du-imperatives of the npm data, words that must be in the list, words that must not)
IMPERATIVE_CASES = [
    ("the -e goes where the stem allows it", ["finde", "gieße", "lüge", "trinke", "lerne",
                                               "komme", "halte", "fülle", "fahre", "lehne"],
     ["find", "gieß", "lüg", "trink", "lern", "komm", "halt", "füll", "fahr", "lehn"], []),
    ("consonant and m or n keep it", ["atme", "rechne", "öffne", "widme"], [],
     ["atm", "rechn", "öffn", "widm"]),
    ("-eln, -ern and -ig verbs keep it", ["sammle", "wandre", "entschuldige"], [],
     ["samml", "wandr", "entschuldig"]),
    ("an e of the stem stays", ["knie"], [], ["kni"]),
    ("an imperative without -e is left as it is", ["gib", "nimm", "lies"], ["gib", "nimm", "lies"],
     ["gi", "nim"]),
]

# (name, ngerman, npm forms, npm nouns, names, words that must be in the list, words that must not)
NAME_CASES = [
    ("a first name goes with its genitive", ["Anna", "Annas"], [], [], ["Anna:first"],
     ["Haus"], ["Anna", "Annas"]),
    ("a place the npm data holds as a noun goes", [], ["München", "Münchens"], ["München:N"],
     ["München:place"], [], ["München", "Münchens"]),
    ("a name with a lower-case twin stays", ["Klein", "klein"], [], [], ["Klein:surname"],
     ["Klein", "klein"], []),
    ("a name with a plural stays", ["Bauer", "Bauern"], [], [], ["Bauer:surname"],
     ["Bauer", "Bauern"], []),
    ("the plural of a common noun stays", ["Pole", "Polen"], [], [], ["Polen:place"],
     ["Polen"], []),
    ("the plural of a name that is a common noun too stays", ["Hesse", "Hessen"], [], [],
     ["Hesse:surname", "Hessen:place"], ["Hesse", "Hessen"], []),
    ("a surname the npm data holds as a noun stays", [], ["Klee", "Klees"], ["Klee:M"],
     ["Klee:surname"], ["Klee", "Klees"], []),
    ("a place the npm data holds as a noun goes though a surname too", [], ["Jura"], ["Jura:N"],
     ["Jura:place", "Jura:surname"], [], ["Jura"]),
    ("a form of a common word stays", [], ["Maximum", "Maxima"], ["Maximum:N"],
     ["Maxima:first"], ["Maxima"], []),
    ("a name the review drops goes without any source of names", ["Udo", "Udos"], [], [], [],
     ["Haus"], ["Udo", "Udos"]),
]

SHORT_REVIEW = ["Udo\tdropped\tname", "ca\tdropped\tabbreviation", "hm\tkept\tinterjection",
                "Ufo\tkept\tnoun (das Ufo)\tUfos", "zu\tkept\tfunction word",
                "De\tkept\tletter name"]

# (name, word, kept, part of the reason): the review as written down in data/short-words.tsv.
REVIEWED_SHORT_WORDS = [
    ("interjection", "hm", True, "interjection"),
    ("interjection", "äh", True, "interjection"),
    ("interjection", "oje", True, "interjection"),
    ("letter name", "Be", True, "letter name"),
    ("letter name", "Zet", True, "letter name"),
    ("note name", "Cis", True, "note name"),
    ("note name of solmisation", "Do", True, "note name"),
    ("Greek letter", "Psi", True, "Greek letter"),
    ("unit", "Ohm", True, "unit"),
    ("a form", "lüg", True, "a form of lügen"),
    ("a form", "aß", True, "a form of essen"),
    ("noun", "Ufo", True, "noun"),
    ("abbreviation", "ca", False, "abbreviation"),
    ("abbreviation", "Sa", False, "abbreviation"),
    ("abbreviation", "EO", False, "abbreviation"),
    ("Latin, only in phrases", "et", False, "Latin"),
    ("name", "Udo", False, "name"),
    ("old spelling", "Faß", False, "old spelling"),
    ("compound part", "Erd", False, "compound part"),
]


class NewRuleTest(unittest.TestCase):
    def test_comparison_cases(self):
        for name, adjectives, known, present, absent in COMPARISON_CASES:
            with self.subTest(name):
                forms = recipe.compared_forms(adjectives, set(known))
                self.assertEqual([w for w in present if w not in forms], [])
                self.assertEqual([w for w in absent if w in forms], [])

    def test_imperative_cases(self):
        for name, imperatives, present, absent in IMPERATIVE_CASES:
            with self.subTest(name):
                words = set(recipe.select_words(imperatives, [], [], imperatives=imperatives))
                self.assertEqual([w for w in present if w not in words], [])
                self.assertEqual([w for w in absent if w in words], [])

    def test_name_cases(self):
        review = recipe.read_review(["Udo\tdropped\tname"])
        for name, ngerman, npm, nouns, names, present, absent in NAME_CASES:
            with self.subTest(name):
                words = set(recipe.select_words(ngerman + ["Haus", "Hauses"], npm, nouns, names=names,
                                                review=review))
                self.assertEqual([w for w in present if w not in words], [])
                self.assertEqual([w for w in absent if w in words], [])

    def test_the_review_decides_every_short_word(self):
        words = set(recipe.select_words(["ca", "CA", "zu", "de", "ab", "Haus", "Hauses"], ["Udo"], [],
                                        review=recipe.read_review(SHORT_REVIEW)))
        # ab is in no review: a short word stays only as the review keeps it.
        self.assertEqual(sorted(w for w in words if len(w) <= 3), ["De", "Ufo", "de", "hm", "zu"])
        self.assertIn("Ufos", words)
        self.assertIn("Haus", words)

    def test_compound_declined_as_its_last_part(self):
        forms = recipe.compound_forms({"Regenschirm", "Xyz"}, {"Schirm": "M"},
                                      {"Schirm": {"Schirm", "Schirms", "Schirme", "Schirmen"}})
        self.assertEqual(forms, {"Regenschirm", "Regenschirms", "Regenschirme", "Regenschirmen"})

    def test_a_thesaurus_set_of_names_brings_nothing(self):
        words = set(recipe.select_words(["Schirm", "Schirme"], [], ["Schirm:M"],
                                        thesaurus_words=["Beijing Peking", "Regenschirm Schirm"]))
        self.assertIn("Regenschirm", words)
        self.assertNotIn("Peking", words)
        self.assertNotIn("Beijing", words)


# (name, second persons of the npm subjunctives, words that must follow, words that must not)
SUBJUNCTIVE_CASES = [
    ("the e the data leaves out", ["seist", "wärst", "wärt", "gewönnest"],
     ["seiest", "wärest", "wäret"], ["gewönneest"]),
    ("none after the -el or -er of a stem", ["wanderst", "wandert", "sammelst", "sammelt"], [],
     ["wanderest", "wanderet", "sammelest", "sammelet"]),
    ("a form with its e is left as it is", ["befählest", "befählet", "wandertest", "wandertet"],
     [], ["befähleest", "befähleet", "wanderteest", "wanderteet"]),
]


class SubjunctiveTest(unittest.TestCase):
    def test_subjunctive_cases(self):
        for name, subjunctives, present, absent in SUBJUNCTIVE_CASES:
            with self.subTest(name):
                words = set(recipe.select_words([], [], [], subjunctives=subjunctives))
                self.assertEqual([w for w in present if w not in words], [])
                self.assertEqual([w for w in absent if w in words], [])


# (name, ngerman, npm nouns, thesaurus sets, frami nouns, frami genitive nouns, names, forbidden,
#  words that must be in the list, words that must not)
FRAMI_CASES = [
    ("a frami noun that takes a plural is kept with its forms", ["Haus", "Hauses"], [], [],
     ["Ozelot", "Ozelote", "Ozelots"], [], [], [], ["Ozelot", "Ozelote", "Ozelots"], []),
    ("a frami noun is no plural of another word", ["Luzern", "Luzerns"], [], [],
     ["Luzerne", "Luzernen"], [], [], [], ["Luzerne", "Luzernen"], ["Luzern", "Luzerns"]),
    ("a frami noun that is a known name still goes", [], [], [], ["Rhein", "Rheine"], [],
     ["Rhein:place"], [], [], ["Rhein"]),
    ("a genitive-only frami noun among kept words in a synonym set is kept",
     ["Laden", "Läden"], ["Laden:M"], ["Geschäft Laden Shop"], [], ["Shop Shops"], [], [],
     ["Shop", "Shops"], []),
    ("a genitive-only frami noun in no synonym set of kept words is not",
     ["Laden", "Läden"], ["Laden:M"], ["Geschäft Laden"], [],
     ["Ingolstadt Ingolstadts", "Shop Shops"], [], [], [], ["Ingolstadt", "Shop", "Shops"]),
    ("a genitive-only frami noun that is a known name goes", ["Nikolaus", "Nikolause"], [],
     ["Klaus Nikolaus"], [], ["Klaus"], ["Klaus:first"], [], ["Nikolaus"], ["Klaus"]),
    ("a forbidden spelling goes whatever source holds it",
     ["Haus", "Hauses", "Standart"], [], [], ["Augenlied", "Augenlieder"], [], [],
     ["Standart", "Augenlied"], ["Haus", "Augenlieder"], ["Standart", "Augenlied"]),
    ("the SS spelling of a ß word stays though frami forbids it", ["Einbuße", "Einbußen"], [], [],
     [], [], [], ["Einbusse", "Einbussen"], ["Einbusse", "Einbussen", "Einbuße"], []),
]


class FramiRuleTest(unittest.TestCase):
    def test_frami_cases(self):
        for (name, ngerman, nouns, thesaurus, frami_nouns, genitive_nouns, names, forbidden,
             present, absent) in FRAMI_CASES:
            with self.subTest(name):
                words = set(recipe.select_words(
                    ngerman, [], nouns, thesaurus_words=thesaurus, hunspell_nouns=frami_nouns,
                    hunspell_genitive_nouns=genitive_nouns, names=names, forbidden=forbidden))
                self.assertEqual([w for w in present if w not in words], [])
                self.assertEqual([w for w in absent if w in words], [])


# A dictionary in frami's flags: E -e, N -n, P -en, S -s, R -er/-ern (which makes demonyms of
# places too), m the compound inner part, d forbidden, o only in compounds.
FRAMI_AFF = """SET UTF-8
FORBIDDENWORD d
ONLYINCOMPOUND o
NEEDAFFIX h
SFX E Y 1
SFX E 0 e .
SFX N Y 1
SFX N 0 n .
SFX P Y 1
SFX P 0 en .
SFX S Y 1
SFX S 0 s .
SFX R Y 2
SFX R 0 er .
SFX R 0 ern .
PFX m Y 1
PFX m O o O
"""
FRAMI_DIC = ["Ozelot/EPS", "Automatisation/NP", "London/RSm", "Anna/S", "Shop/Sm", "Ingolstadt/Sm",
             "Ticket/Smij", "Standart/dS", "Ozelotfell/oS", "Kante/N", "laufen/D"]

# (name, extraction, words it must give, words it must not)
FRAMI_EXTRACTION_CASES = [
    ("nouns by their plural flag, with every form",
     "nouns", ["Ozelot", "Ozelote", "Ozeloten", "Ozelots", "Kante", "Kanten"],
     ["London", "Londoner", "Anna", "Shop", "Standart", "Ozelotfell", "laufen"]),
    ("no -n on a noun in -n", "nouns", ["Automatisation", "Automatisationen"],
     ["Automatisationn"]),
    ("genitive-only nouns standing inside compounds, one line each", "genitive",
     ["Shop Shops", "Ticket Tickets", "Ingolstadt Ingolstadts"],
     ["Anna Annas", "Ozelot Ozelots", "London Londons"]),
    ("forbidden forms, with the forms their flags make", "forbidden",
     ["Standart", "Standarts"], ["Ozelot", "Shop"]),
]


@unittest.skipUnless(shutil.which("unmunch"), "unmunch (hunspell-tools) is not installed")
class FramiExtractionTest(unittest.TestCase):
    def test_frami_extraction_cases(self):
        with tempfile.TemporaryDirectory() as folder:
            dictionary = Path(folder) / "de_test"
            dictionary.with_suffix(".aff").write_text(FRAMI_AFF, encoding="utf-8")
            dictionary.with_suffix(".dic").write_text(
                f"{len(FRAMI_DIC)}\n" + "\n".join(FRAMI_DIC) + "\n", encoding="utf-8")
            made = {"nouns": recipe.hunspell_nouns(dictionary),
                    "genitive": set(recipe.hunspell_genitive_nouns(dictionary)),
                    "forbidden": recipe.hunspell_forbidden(dictionary)}
        for name, extraction, present, absent in FRAMI_EXTRACTION_CASES:
            with self.subTest(name):
                self.assertEqual([w for w in present if w not in made[extraction]], [])
                self.assertEqual([w for w in absent if w in made[extraction]], [])


# The npm nouns' declension that the compound cases below draw on.
COMPOUND_NOUN_FORMS = {
    "Bürste": {"Bürste", "Bürsten"}, "Fest": {"Fest", "Feste", "Festes", "Festen"},
    "Wagen": {"Wagen", "Wagens"}, "Wein": {"Wein", "Weine", "Weines", "Weins", "Weinen"},
    "See": {"See", "Sees", "Seen"}, "Spitze": {"Spitze", "Spitzen"}, "Land": {"Land", "Lande"},
    "Mann": {"Mann", "Manns", "Männer"}, "Garten": {"Garten", "Gartens", "Gärten"},
    "Band": {"Band", "Bande", "Bänder", "Bands"}, "Bande": {"Bande", "Banden"},
    "Samt": {"Samt", "Samts"}}
# The list's words the compounds' first parts are looked up in.
COMPOUND_WORDS = {"Zahn", "Geburtstag", "Hochzeit", "Sommer", "Räuber", "Boden", "Zug", "Kauf", "Ross", "Rosen",
                  "Mann", "Bürste"}
COMPOUND_LOWER_WORDS = {"rot", "abschleppen", "insgesamt", "heizen"}
# npm nouns without a singular.
COMPOUND_PLURAL_NOUNS = {"Kosten", "Ferien"}

# (name: why, words of the web list, known names, words it must bring, words it must not)
WEB_COMPOUND_CASES = [
    ("two words of the list, declined as the last part", ["Zahnbürsten"], [],
     ["Zahnbürste", "Zahnbürsten"], []),
    ("a first part with the linking s", ["Hochzeitsfest"], [],
     ["Hochzeitsfest", "Hochzeitsfeste", "Hochzeitsfestes"], []),
    ("no form longer than the board", ["Geburtstagsfest"], [], ["Geburtstagsfest"],
     ["Geburtstagsfeste", "Geburtstagsfestes"]),
    ("a verb's stem as first part", ["Abschleppwagen"], [], ["Abschleppwagen", "Abschleppwagens"],
     []),
    ("a lower-case first part", ["Rotwein"], [], ["Rotwein", "Rotweine", "Rotweins"], []),
    ("last parts that make places, waters, mountains, firms and people",
     ["Bodensee", "Zugspitze", "Kaufland", "Rossmann"], [], [],
     ["Bodensee", "Bodensees", "Zugspitze", "Zugspitzen", "Kaufland", "Rossmann", "Rossmänner"]),
    ("a known name and its genitive", ["Rosengarten", "Rosengartens"], {"Rosengarten": {"place"}},
     [], ["Rosengarten", "Rosengartens", "Rosengärten"]),
    ("a word whose lower-case twin the list holds stood at the start of a sentence",
     ["Insgesamt"], [], [], ["Insgesamt", "Insgesamts"]),
    ("a first part that is no word of the list", ["Xyzbürste", "Bürstenzahn"], [], [],
     ["Xyzbürste", "Xyzbürsten", "Bürstenzahn"]),
    ("a last part that is a form of two nouns brings the word alone", ["Räuberbande"], [],
     ["Räuberbande"], ["Räuberbanden", "Räuberbänder", "Räuberbands"]),
    ("a word the list holds already brings no forms", ["Mann"], [], [], ["Manns", "Männer"]),
    ("a last part without a singular brings the word alone", ["Heizkosten", "Sommerferien"], [],
     ["Heizkosten", "Sommerferien"], ["Heizkostens", "Sommerferiens"]),
    ("a last part without a singular after a first part that is no word", ["Xyzkosten"], [], [],
     ["Xyzkosten"]),
]


class WebCompoundTest(unittest.TestCase):
    def test_web_compound_cases(self):
        for name, web, names, present, absent in WEB_COMPOUND_CASES:
            with self.subTest(name):
                made = recipe.attested_compound_forms(web, COMPOUND_WORDS, COMPOUND_LOWER_WORDS,
                                                      COMPOUND_NOUN_FORMS, names,
                                                      COMPOUND_PLURAL_NOUNS)
                self.assertEqual([w for w in present if w not in made], [])
                self.assertEqual([w for w in absent if w in made], [])

    def test_a_short_first_part_counts_only_as_the_review_keeps_it(self):
        lines = [" ".join(sorted(forms, key=lambda w: w != noun))
                 for noun, forms in COMPOUND_NOUN_FORMS.items()]
        review = recipe.read_review(["Zug\tdropped\tname", "Bad\tkept\tnoun (das Bad)"])
        words = set(recipe.select_words(["Zug", "Bad", "Bades", "Wein", "Weine"], [], ["Wein:M"],
                                        noun_forms=lines, web_compounds=["Zugwein", "Badwein"],
                                        review=review))
        self.assertIn("Badwein", words)
        self.assertIn("Badweine", words)
        self.assertNotIn("Zugwein", words)

    def test_a_compound_the_names_hold_goes_in_the_list_too(self):
        lines = [" ".join(sorted(forms, key=lambda w: w != noun))
                 for noun, forms in COMPOUND_NOUN_FORMS.items()]
        words = set(recipe.select_words(["Rosen", "rosen", "Garten", "Gärten"], [], ["Garten:M"],
                                        noun_forms=lines,
                                        web_compounds=["Rosengarten", "Rosengärten"],
                                        names=["Rosengarten:place"]))
        self.assertNotIn("Rosengarten", words)
        self.assertNotIn("Rosengartens", words)


# A dictionary that builds compounds of the parts flagged x.
WEB_AFF = """SET UTF-8
COMPOUNDFLAG x
SFX N Y 1
SFX N 0 n .
"""
WEB_DIC = ["Zahn/x", "bürste/Nx", "Anna", "Zahnrad/x"]

# (name: why, words that must come out, words that must not)
WEB_EXTRACTION_CASES = [
    ("accepted only as compounds", ["Zahnbürste", "Zahnradbürste"], []),
    ("the dictionary's own entries and their forms are judged by the other rules", [],
     ["Zahnrad", "Anna", "bürsten"]),
    ("refused by the dictionary", [], ["Xyzabc"]),
    ("held by the npm forms already", [], ["Zahnbürsten"]),
    ("abbreviations and lower-case words", [], ["ZAHNbürste", "zahnbürste"]),
]


@unittest.skipUnless(shutil.which("unmunch") and shutil.which("hunspell"),
                     "hunspell and unmunch (hunspell-tools) are not installed")
class WebCompoundExtractionTest(unittest.TestCase):
    def test_web_extraction_cases(self):
        web = ["Zahnbürste", "Zahnbürsten", "Zahnradbürste", "Zahnrad", "Anna", "bürsten",
               "Xyzabc", "ZAHNbürste", "zahnbürste"]
        with tempfile.TemporaryDirectory() as folder:
            dictionary = Path(folder) / "de_test"
            dictionary.with_suffix(".aff").write_text(WEB_AFF, encoding="utf-8")
            dictionary.with_suffix(".dic").write_text(
                f"{len(WEB_DIC)}\n" + "\n".join(WEB_DIC) + "\n", encoding="utf-8")
            made = recipe.web_compounds(web, dictionary, {"Zahnbürsten"})
        for name, present, absent in WEB_EXTRACTION_CASES:
            with self.subTest(name):
                self.assertEqual([w for w in present if w not in made], [])
                self.assertEqual([w for w in absent if w in made], [])


class CutShortTest(unittest.TestCase):
    def test_lower_case_words_ending_as_no_german_word_ends_are_dropped(self):
        words = set(recipe.select_words(["evtl", "inkl", "abzgl", "betr", "quirl", "wohl", "sehr",
                                         "bitter", "Kerl", "Kerle"], [], []))
        self.assertEqual(sorted(words), ["Kerl", "Kerle", "bitter", "quirl", "sehr", "wohl"])


class ShortWordReviewTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.review = recipe.read_review(
            recipe.SHORT_WORD_REVIEW.read_text(encoding="utf-8").splitlines())
        cls.upper = {recipe.german_upper(w) for w in recipe.read_word_list()}

    def test_reviewed_words_and_reasons(self):
        for name, word, kept, reason in REVIEWED_SHORT_WORDS:
            with self.subTest(name, word=word):
                written, is_kept, why, _ = self.review[recipe.german_upper(word)]
                self.assertEqual((written, is_kept), (word, kept))
                self.assertIn(reason, why)
                self.assertEqual(recipe.german_upper(word) in self.upper, kept)

    def test_the_list_follows_the_review(self):
        short = {w for w in self.upper if len(w) <= recipe.SHORT_LETTERS}
        self.assertEqual(sorted(w for w in short if w not in self.review), [])
        self.assertEqual(sorted(w for w in short if not self.review[w][1]), [])
        kept = {u for u, (_, is_kept, _, _) in self.review.items() if is_kept}
        self.assertEqual(sorted(kept - self.upper), [])

    def test_no_two_letter_word_the_review_drops(self):
        dropped = {u for u, (_, is_kept, _, _) in self.review.items()
                   if not is_kept and len(u) == 2}
        self.assertIn("CA", dropped)
        self.assertEqual(sorted(dropped & self.upper), [])

    def test_every_short_word_of_the_sources_is_reviewed(self):
        sources = set(recipe.read_words(recipe.NPM_FORMS)) | set(
            recipe.read_words(recipe.HUNSPELL_FORMS)) | set(
            recipe.read_words(recipe.HUNSPELL_NOUNS)) | set(
            recipe.lzma.decompress(recipe.HUNSPELL_GENITIVE_NOUNS.read_bytes()).decode("utf-8").split())
        if recipe.NGERMAN.exists():
            sources |= set(recipe.read_ngerman(recipe.NGERMAN))
        short = {recipe.german_upper(w) for w in sources
                 if recipe.MIN_LETTERS <= len(w) <= recipe.SHORT_LETTERS
                 and all(recipe.is_letter(ch) for ch in w)}
        self.assertEqual(sorted(short - self.review.keys()), [])

    def test_every_line_is_a_decision_with_a_reason(self):
        lines = recipe.SHORT_WORD_REVIEW.read_text(encoding="utf-8").splitlines()
        bad = [line for line in lines if not line.startswith("#")
               and (len(line.split("\t")) not in (3, 4) or line.split("\t")[1] not in
                    ("kept", "dropped") or not line.split("\t")[2])]
        self.assertEqual(bad, [])


if __name__ == "__main__":
    unittest.main()
