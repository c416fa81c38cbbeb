"""A photo that merely looks like another moves only after a look at it and a tick."""

import math
import random

from PIL import Image, ImageDraw

from driver import desktop
from driver.journey import Journey

SUN = (250, 140, 20)


def scene(seed):
    """Coloured forms around a sun, by which the photo is recognised on the screen."""
    chance = random.Random(seed)
    image = Image.new("RGB", (800, 600), (90, 150, 220))
    pen = ImageDraw.Draw(image)
    for _ in range(80):
        corner = (chance.randrange(800), chance.randrange(600), chance.randrange(20, 120))
        pen.regular_polygon(
            corner, chance.randrange(3, 7), chance.randrange(360), fill=tuple(chance.randbytes(3))
        )
    pen.ellipse((330, 230, 470, 370), fill=SUN)
    return image


def await_photo(place, name):
    picture = place.find(name)
    picture.wait_for(
        f"“{name}” to be drawn", lambda: math.dist(desktop.picture().getpixel(picture.centre()), SUN) < 20
    )


class SimilarPhotos(Journey):
    def test_photo_moves_after_preview_and_acknowledgement(self):
        pictures = self.home / "Pictures"
        pictures.mkdir()
        original, smaller, other = (
            pictures / name for name in ("beach.png", "beach, small.jpg", "hills.jpg")
        )
        scene(1).save(original)
        scene(1).resize((400, 300), Image.LANCZOS).save(smaller, quality=80)
        scene(2).save(other)

        with self.launch() as app:
            app.scan("Similar photos", pictures)
            app.window.find("1 group · 2 locations")
            for photo in (original, smaller):
                self.assertFalse(app.window.find(f"Select {photo}").checked)
            await_photo(app.window, f"Photo preview for {smaller.name}")
            app.window.click(f"Select {smaller}")

            review = app.review(1)
            await_photo(review, f"Photo preview for {smaller.name}")
            review.click(f"Quick Look {smaller}")
            await_photo(app.active_window(f"Preview — {smaller.name}"), f"Picture of {smaller.name}")
            desktop.press("Escape")
            app.windows.wait_until_gone(f"Preview — {smaller.name}")

            self.assertFalse(review.find("Move Selected Photos to Trash").enabled)
            review.click("I checked the selected photos and understand they may not be duplicates")
            review.click("Move Selected Photos to Trash")
            app.window.find("No similar photo groups found")
            self.assertEqual(self.trash_list(), {smaller})
            self.assertEqual(self.files_in(pictures), {original, other})
