"""The default list's recipe: its rule on small cases, and the committed list against the rule."""

import sys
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

if __name__ == "__main__":
    unittest.main()
