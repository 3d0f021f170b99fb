"""What the sample catalogue holds: every backdrop, action, accessory and item with its
prices and names in the five languages, the two palettes, the default outfit, and the ids
that other parts of the system rely on. The catalogue writers and the string-table
generator both read this module; nothing else defines these numbers."""

# --- Ids that the programs rely on ------------------------------------------------------

ACTION_STAND = 1353        # base action of every avatar, played when idle or turned
ACTION_SWITCH = 1360       # the player's "another sender" action; the editor drops it
ACTION_UNINTERRUPTED = 4046  # a play request never interrupts it in the editor
ACTION_LONGEST = 1370      # twenty frames: what the composition benchmark builds
ACTION_IDLE = 1084         # the player's idle action
BADGE_IDS = (1, 2)         # badge pictures; 1 is the editor's badge
BUBBLE_SPRITE_IDS = tuple(range(10, 26))  # speech-bubble sprites 10..25
CELL_FRAME_ID = 1          # picture behind every backdrop thumbnail (layer 0 key family)
CELL_FRAME_SKIN = 5        # skin.dat record the cell frame is recoloured with
DEFAULT_BODY_COLOUR = 4    # colour index of a new avatar
BODY_COLOUR_COUNT = 44     # cells of the editor's body colour palette
ITEM_COLOUR_COUNT = 46     # cells of the editor's item colour palette

# Languages in column order of the string table.
LANGUAGES = ("zh-Hant", "zh-Hans", "en", "ja", "fr")

# Outfit slots of an item and the frame layers that carry it.
SLOT_HAIR, SLOT_HAT, SLOT_JACKET, SLOT_TROUSERS, SLOT_SHOES, SLOT_SKIRT, SLOT_TOP = range(7)
SLOT_LAYERS = {0: (0,), 1: (0,), 2: (3, 4, 5), 3: (6, 7), 4: (6, 7), 5: (6, 7), 6: (3, 4, 5)}

# Frame layers: 0 head, 1 and 2 backdrop switches, 3 torso, 4 and 5 the arms,
# 6 and 7 the legs, 8 and 9 the hands (accessory slots 8 and 9 are held in them).
# Picture numbers of each layer's poses ("image" of a frame layer). Layer 0 avoids 1
# (the cell frame's key) and 3 (which hides the head group).
HEAD_NORMAL, HEAD_BLINK, HEAD_NOD, HEAD_HAPPY = 10, 11, 12, 13
ARM_DOWN, ARM_FORWARD, ARM_UP, ARM_WAVE = 10, 11, 12, 13
LEG_STAND, LEG_FORWARD, LEG_BACK, LEG_TUCK = 10, 11, 12, 13
TORSO_NORMAL = 10
BACKDROP_ON = 1
HEAD_HIDDEN = 3
LAYER_POSES = {
    0: (HEAD_NORMAL, HEAD_BLINK, HEAD_NOD, HEAD_HAPPY),
    3: (TORSO_NORMAL,),
    4: (ARM_DOWN, ARM_FORWARD, ARM_UP, ARM_WAVE),
    5: (ARM_DOWN, ARM_FORWARD, ARM_UP, ARM_WAVE),
    6: (LEG_STAND, LEG_FORWARD, LEG_BACK, LEG_TUCK),
    7: (LEG_STAND, LEG_FORWARD, LEG_BACK, LEG_TUCK),
    8: (ARM_DOWN, ARM_FORWARD, ARM_UP, ARM_WAVE),
    9: (ARM_DOWN, ARM_FORWARD, ARM_UP, ARM_WAVE),
}

# The part of the avatar's 256 x 256 canvas that the editor saves as the Skype picture:
# columns 80 to 175 and rows 129 to 224 counted from the top.
SNAPSHOT_LEFT, SNAPSHOT_TOP, SNAPSHOT_SIDE = 80, 129, 96

# Where the composed 128 x 128 frame sits relative to the avatar's origin (layer 0 x, y):
# the frame lands in the canvas at column x - 40 and row y + 14 from the top. Low in the
# canvas and centred across it, so the snapshot holds the head (with the tallest hat) in
# its upper half and the body down to the knees, while the jumps, the two-line bubble
# above them and the ground below the feet stay inside the canvas.
FRAME_X, FRAME_Y = 104, 104


def names(tw, cn, en, jp, fr):
    return (tw, cn, en, jp, fr)


# --- Backdrops ------------------------------------------------------------------------
# kind 1 decorates the sky around the head, kind 2 the ground around the feet.
BACKDROPS = [
    # kind, id, shown, price, style, names
    dict(kind=1, id=1, shown=1, price=0, style="sun", names=names("太陽", "太阳", "Sunshine", "お日さま", "Soleil")),
    dict(kind=1, id=2, shown=1, price=20, style="moon", names=names("月夜", "月夜", "Moonlit night", "月夜", "Nuit de lune")),
    dict(kind=1, id=3, shown=2, price=30, style="clouds", names=names("白雲", "白云", "Clouds", "白い雲", "Nuages")),
    dict(kind=1, id=4, shown=0, price=0, style="sun", names=names("舊太陽", "旧太阳", "Old sun", "古い太陽", "Ancien soleil")),
    dict(kind=1, id=5, shown=1, price=10, style="hearts", names=names("愛心", "爱心", "Hearts", "ハート", "Cœurs")),
    dict(kind=2, id=1, shown=1, price=0, style="grass", names=names("草地", "草地", "Meadow", "草原", "Prairie")),
    # A withdrawn record before a listed one with the same id and kind: lookups skip it.
    dict(kind=2, id=2, shown=0, price=99, style="flowers", names=names("舊花園", "旧花园", "Old flower bed", "古い花畑", "Ancien parterre")),
    dict(kind=2, id=2, shown=1, price=15, style="flowers", names=names("花園", "花园", "Flower bed", "花畑", "Parterre")),
    dict(kind=2, id=3, shown=3, price=25, style="snow", names=names("雪地", "雪地", "Snow", "雪景色", "Neige")),
    dict(kind=2, id=6, shown=0, price=0, style="grass", names=names("舊草地", "旧草地", "Old meadow", "古い草原", "Vieille prairie")),
    dict(kind=2, id=7, shown=1, price=40, style="stars", names=names("星光", "星光", "Stardust", "星くず", "Poussière d'étoiles")),
    dict(kind=1, id=8, shown=1, price=20, style="rainbow", names=names("彩虹", "彩虹", "Rainbow", "虹", "Arc-en-ciel")),
    dict(kind=1, id=9, shown=1, price=5, style="birds", names=names("飛鳥", "飞鸟", "Birds", "鳥たち", "Oiseaux")),
    dict(kind=1, id=10, shown=1, price=15, style="balloons", names=names("氣球", "气球", "Balloons", "風船", "Ballons")),
    dict(kind=1, id=11, shown=1, price=0, style="clouds", names=names("多雲", "多云", "Cloudy", "くもり", "Nuageux")),
    dict(kind=1, id=12, shown=1, price=25, style="moon", names=names("新月", "新月", "New moon", "新月", "Nouvelle lune")),
    dict(kind=1, id=13, shown=2, price=10, style="sun", names=names("晴天", "晴天", "Fine day", "晴れ", "Beau temps")),
    dict(kind=1, id=14, shown=1, price=30, style="hearts", names=names("戀愛", "恋爱", "In love", "恋心", "Amoureux")),
    dict(kind=2, id=8, shown=1, price=10, style="bubbles", names=names("泡泡", "泡泡", "Bubbles", "シャボン玉", "Bulles")),
    dict(kind=2, id=9, shown=1, price=20, style="butterflies", names=names("蝴蝶", "蝴蝶", "Butterflies", "ちょうちょ", "Papillons")),
    dict(kind=2, id=10, shown=1, price=15, style="leaves", names=names("落葉", "落叶", "Autumn leaves", "落ち葉", "Feuilles d'automne")),
    dict(kind=2, id=11, shown=1, price=0, style="grass", names=names("青草", "青草", "Green grass", "青草", "Herbe verte")),
    dict(kind=2, id=12, shown=1, price=30, style="flowers", names=names("春天", "春天", "Springtime", "春", "Printemps")),
    dict(kind=2, id=13, shown=3, price=20, style="snow", names=names("冬天", "冬天", "Winter", "冬", "Hiver")),
    dict(kind=2, id=14, shown=1, price=50, style="stars", names=names("銀河", "银河", "Milky way", "天の川", "Voie lactée")),
]

# --- Actions --------------------------------------------------------------------------
# A frame: dict(ms, head, torso, arms=(near, far), legs=(near, far), turn, body_turn,
# dy, backdrop, parts=[(image, x, y, mask)]). "near" is layer 4/6/8, "far" 5/7/9.
# Body-part pictures: image numbers (frame number in the thousands) of BODY_PARTS below.
SHADOW = 1      # the soft ground shadow, behind in every direction
MASK_BEHIND = 0xFF
MASK_FRONT = 0x00
MASK_BEHIND_WHEN_AWAY = 0x38  # behind in directions 3, 4 and 5, in front otherwise


def frame(ms, head=HEAD_NORMAL, arms=(ARM_DOWN, ARM_DOWN), legs=(LEG_STAND, LEG_STAND),
          turn=0, body_turn=None, head_turn=0, dy=0, dx=0, backdrop=True, parts=(),
          hidden=False, empty=False, shadow=True):
    return dict(ms=ms, head=head, arms=arms, legs=legs, turn=turn,
                body_turn=turn if body_turn is None else body_turn, head_turn=head_turn,
                dy=dy, dx=dx, backdrop=backdrop, parts=list(parts), hidden=hidden,
                empty=empty, shadow=shadow)


def _spin(ms):
    return [frame(ms, turn=t, arms=(ARM_FORWARD, ARM_FORWARD)) for t in range(8)]


ACTIONS = [
    dict(id=ACTION_STAND, key=ACTION_STAND, price=0,
         names=names("站立", "站立", "Stand", "立つ", "Debout"),
         frames=[frame(700), frame(120, head=HEAD_BLINK), frame(600),
                 frame(400, head_turn=1), frame(400), frame(120, head=HEAD_BLINK)]),
    dict(id=11354, key=1354, price=0,
         names=names("揮手", "挥手", "Wave", "手を振る", "Saluer"),
         frames=[frame(150, arms=(ARM_UP, ARM_DOWN), head=HEAD_HAPPY),
                 frame(150, arms=(ARM_WAVE, ARM_DOWN), head=HEAD_HAPPY, parts=[(1002, 0, 0, MASK_FRONT)]),
                 frame(150, arms=(ARM_UP, ARM_DOWN), head=HEAD_HAPPY),
                 frame(150, arms=(ARM_WAVE, ARM_DOWN), head=HEAD_HAPPY, parts=[(2002, 0, 0, MASK_FRONT)]),
                 frame(150, arms=(ARM_UP, ARM_DOWN), head=HEAD_HAPPY),
                 frame(200, arms=(ARM_DOWN, ARM_DOWN))]),
    dict(id=11355, key=1355, price=0,
         names=names("跳躍", "跳跃", "Jump", "ジャンプ", "Sauter"),
         frames=[frame(120, arms=(ARM_FORWARD, ARM_FORWARD)),
                 frame(100, arms=(ARM_UP, ARM_UP), legs=(LEG_TUCK, LEG_TUCK), dy=-10, head=HEAD_HAPPY,
                       parts=[(1003, 0, 0, MASK_BEHIND)]),
                 frame(160, arms=(ARM_UP, ARM_UP), legs=(LEG_TUCK, LEG_TUCK), dy=-18, head=HEAD_HAPPY,
                       backdrop=False),
                 frame(100, arms=(ARM_UP, ARM_UP), legs=(LEG_STAND, LEG_STAND), dy=-8,
                       parts=[(2003, 0, 0, MASK_BEHIND)]),
                 frame(200, arms=(ARM_FORWARD, ARM_FORWARD))]),
    dict(id=ACTION_SWITCH, key=ACTION_SWITCH, price=0,
         names=names("轉身", "转身", "Spin", "くるりと回る", "Pirouette"),
         frames=_spin(70) + [frame(150)]),
    dict(id=11356, key=1356, price=10,
         names=names("跳舞", "跳舞", "Dance", "ダンス", "Danser"),
         frames=[frame(180, arms=(ARM_UP, ARM_DOWN), legs=(LEG_FORWARD, LEG_STAND), turn=1,
                       parts=[(1004, 0, 0, MASK_BEHIND_WHEN_AWAY)]),
                 frame(180, arms=(ARM_DOWN, ARM_UP), legs=(LEG_STAND, LEG_FORWARD), turn=0,
                       head=HEAD_HAPPY, parts=[(2004, 0, 0, MASK_BEHIND_WHEN_AWAY)]),
                 frame(180, arms=(ARM_UP, ARM_DOWN), legs=(LEG_FORWARD, LEG_STAND), turn=-1,
                       parts=[(1004, 0, 0, MASK_BEHIND_WHEN_AWAY)]),
                 frame(180, arms=(ARM_DOWN, ARM_UP), legs=(LEG_STAND, LEG_FORWARD), turn=0,
                       head=HEAD_HAPPY, parts=[(2004, 0, 0, MASK_BEHIND_WHEN_AWAY)]),
                 frame(180, arms=(ARM_UP, ARM_UP), legs=(LEG_TUCK, LEG_STAND), dy=-6,
                       parts=[(1004, 0, 0, MASK_BEHIND_WHEN_AWAY)]),
                 frame(180, arms=(ARM_FORWARD, ARM_FORWARD), head=HEAD_HAPPY,
                       parts=[(2004, 0, 0, MASK_BEHIND_WHEN_AWAY)])]),
    dict(id=11357, key=1357, price=0,
         names=names("點頭", "点头", "Nod", "うなずく", "Acquiescer"),
         frames=[frame(200), frame(200, head=HEAD_NOD), frame(200), frame(200, head=HEAD_NOD),
                 frame(300)]),
    dict(id=11358, key=1358, price=5,
         names=names("走路", "走路", "Walk", "歩く", "Marcher"),
         frames=[frame(160, legs=(LEG_FORWARD, LEG_BACK), arms=(ARM_DOWN, ARM_FORWARD), dy=-1),
                 frame(160),
                 frame(160, legs=(LEG_BACK, LEG_FORWARD), arms=(ARM_FORWARD, ARM_DOWN), dy=-1),
                 frame(160)]),
    dict(id=11359, key=1359, price=15,
         names=names("歡呼", "欢呼", "Cheer", "バンザイ", "Hourra"),
         frames=[frame(150, arms=(ARM_UP, ARM_UP), head=HEAD_HAPPY, parts=[(1005, 0, 0, MASK_FRONT)]),
                 frame(150, arms=(ARM_WAVE, ARM_WAVE), head=HEAD_HAPPY, dy=-4,
                       parts=[(2005, 0, 0, MASK_FRONT)]),
                 frame(150, arms=(ARM_UP, ARM_UP), head=HEAD_HAPPY, parts=[(1005, 0, 0, MASK_FRONT)]),
                 frame(150, arms=(ARM_WAVE, ARM_WAVE), head=HEAD_HAPPY, dy=-4,
                       parts=[(2005, 0, 0, MASK_FRONT)]),
                 frame(250)]),
    dict(id=11361, key=1361, price=20,
         names=names("變魔術", "变魔术", "Magic trick", "マジック", "Tour de magie"),
         frames=[frame(300, arms=(ARM_FORWARD, ARM_DOWN)),
                 frame(150, hidden=True, parts=[(1006, 0, 0, MASK_FRONT)]),
                 frame(400, empty=True, parts=[(2006, 0, 0, MASK_FRONT)], shadow=False),
                 frame(150, hidden=True, parts=[(1006, 0, 0, MASK_FRONT)]),
                 frame(300, head=HEAD_HAPPY, arms=(ARM_UP, ARM_UP))]),
    dict(id=ACTION_UNINTERRUPTED, key=ACTION_UNINTERRUPTED, price=0,
         names=names("鞠躬", "鞠躬", "Bow", "おじぎ", "Révérence"),
         frames=[frame(200), frame(250, head=HEAD_NOD, arms=(ARM_FORWARD, ARM_FORWARD)),
                 frame(400, head=HEAD_NOD, arms=(ARM_FORWARD, ARM_FORWARD), dy=2),
                 frame(250, head=HEAD_NOD), frame(200, head=HEAD_HAPPY)]),
    dict(id=11362, key=1362, price=0,
         names=names("拍手", "拍手", "Clap", "拍手", "Applaudir"),
         frames=[frame(140, arms=(ARM_FORWARD, ARM_FORWARD), head=HEAD_HAPPY),
                 frame(140, arms=(ARM_FORWARD, ARM_DOWN), head=HEAD_HAPPY),
                 frame(140, arms=(ARM_FORWARD, ARM_FORWARD), head=HEAD_HAPPY),
                 frame(140, arms=(ARM_DOWN, ARM_FORWARD), head=HEAD_HAPPY)]),
    dict(id=11363, key=1363, price=0,
         names=names("張望", "张望", "Look around", "見回す", "Regarder autour"),
         frames=[frame(400, head_turn=1), frame(300, head_turn=2), frame(400, head_turn=1),
                 frame(300), frame(400, head_turn=-1), frame(300, head_turn=-2),
                 frame(400, head_turn=-1), frame(300)]),
    dict(id=11364, key=1364, price=5,
         names=names("搖頭", "摇头", "Shake head", "首を振る", "Secouer la tête"),
         frames=[frame(150, head_turn=1), frame(150, head_turn=-1), frame(150, head_turn=1),
                 frame(150, head_turn=-1), frame(200)]),
    dict(id=11365, key=1365, price=5,
         names=names("敬禮", "敬礼", "Salute", "敬礼", "Saluer militairement"),
         frames=[frame(200, arms=(ARM_FORWARD, ARM_DOWN)), frame(800, arms=(ARM_WAVE, ARM_DOWN)),
                 frame(200, arms=(ARM_FORWARD, ARM_DOWN)), frame(200)]),
    dict(id=11366, key=1366, price=10,
         names=names("伸懶腰", "伸懒腰", "Stretch", "のびをする", "S'étirer"),
         frames=[frame(300, arms=(ARM_FORWARD, ARM_FORWARD)),
                 frame(600, arms=(ARM_UP, ARM_UP), head=HEAD_BLINK, dy=-2),
                 frame(300, arms=(ARM_FORWARD, ARM_FORWARD)), frame(300)]),
    dict(id=11367, key=1367, price=10,
         names=names("單腳跳", "单脚跳", "Hop", "ケンケン", "Sautiller"),
         frames=[frame(120, legs=(LEG_STAND, LEG_TUCK), arms=(ARM_FORWARD, ARM_FORWARD)),
                 frame(120, legs=(LEG_STAND, LEG_TUCK), arms=(ARM_UP, ARM_FORWARD), dy=-6),
                 frame(120, legs=(LEG_STAND, LEG_TUCK), arms=(ARM_FORWARD, ARM_FORWARD)),
                 frame(120, legs=(LEG_STAND, LEG_TUCK), arms=(ARM_FORWARD, ARM_UP), dy=-6),
                 frame(200)]),
    dict(id=11368, key=1368, price=20,
         names=names("旋轉", "旋转", "Twirl", "ターン", "Tourbillon"),
         frames=[frame(120, turn=t, arms=(ARM_UP, ARM_UP), head=HEAD_HAPPY,
                       parts=[(1005, 0, 0, MASK_FRONT)] if t % 2 else [])
                 for t in (0, -1, -2, -3, -4, -5, -6, -7)] + [frame(200, head=HEAD_HAPPY)]),
    dict(id=11369, key=1369, price=0,
         names=names("踮腳", "踮脚", "Tiptoe", "つま先立ち", "Sur la pointe des pieds"),
         frames=[frame(200), frame(300, dy=-2, arms=(ARM_FORWARD, ARM_FORWARD)),
                 frame(300, dy=-3, arms=(ARM_FORWARD, ARM_FORWARD)), frame(200, dy=-1), frame(200)]),
    # The longest action: twenty frames of exercises.
    dict(id=11370, key=ACTION_LONGEST, price=25,
         names=names("做體操", "做体操", "Workout", "体操", "Gymnastique"),
         frames=[frame(150, arms=arms, legs=legs, dy=dy, head=head)
                 for arms, legs, dy, head in [
                     ((ARM_UP, ARM_UP), (LEG_STAND, LEG_STAND), 0, HEAD_NORMAL),
                     ((ARM_FORWARD, ARM_FORWARD), (LEG_STAND, LEG_STAND), 0, HEAD_NORMAL),
                     ((ARM_DOWN, ARM_DOWN), (LEG_STAND, LEG_STAND), 2, HEAD_NOD),
                     ((ARM_FORWARD, ARM_FORWARD), (LEG_STAND, LEG_STAND), 0, HEAD_NORMAL),
                     ((ARM_UP, ARM_UP), (LEG_TUCK, LEG_TUCK), -8, HEAD_HAPPY),
                     ((ARM_UP, ARM_UP), (LEG_STAND, LEG_STAND), 0, HEAD_NORMAL),
                     ((ARM_WAVE, ARM_DOWN), (LEG_FORWARD, LEG_STAND), 0, HEAD_NORMAL),
                     ((ARM_DOWN, ARM_WAVE), (LEG_STAND, LEG_FORWARD), 0, HEAD_NORMAL),
                     ((ARM_WAVE, ARM_DOWN), (LEG_FORWARD, LEG_STAND), 0, HEAD_BLINK),
                     ((ARM_DOWN, ARM_WAVE), (LEG_STAND, LEG_FORWARD), 0, HEAD_NORMAL),
                     ((ARM_FORWARD, ARM_DOWN), (LEG_BACK, LEG_STAND), -1, HEAD_NORMAL),
                     ((ARM_DOWN, ARM_FORWARD), (LEG_STAND, LEG_BACK), -1, HEAD_NORMAL),
                     ((ARM_FORWARD, ARM_DOWN), (LEG_BACK, LEG_STAND), -1, HEAD_NORMAL),
                     ((ARM_DOWN, ARM_FORWARD), (LEG_STAND, LEG_BACK), -1, HEAD_NORMAL),
                     ((ARM_UP, ARM_UP), (LEG_TUCK, LEG_STAND), -4, HEAD_HAPPY),
                     ((ARM_UP, ARM_UP), (LEG_STAND, LEG_TUCK), -4, HEAD_HAPPY),
                     ((ARM_FORWARD, ARM_FORWARD), (LEG_STAND, LEG_STAND), 0, HEAD_NORMAL),
                     ((ARM_DOWN, ARM_DOWN), (LEG_STAND, LEG_STAND), 2, HEAD_NOD),
                     ((ARM_UP, ARM_UP), (LEG_STAND, LEG_STAND), 0, HEAD_HAPPY),
                     ((ARM_DOWN, ARM_DOWN), (LEG_STAND, LEG_STAND), 0, HEAD_NORMAL)]]),
    # The player plays it when the user has been idle for a while (and no advertiser's action).
    dict(id=ACTION_IDLE, key=ACTION_IDLE, price=0,
         names=names("打哈欠", "打哈欠", "Yawn", "あくび", "Bâiller"),
         frames=[frame(300), frame(500, head=HEAD_NOD, arms=(ARM_FORWARD, ARM_DOWN)),
                 frame(700, head=HEAD_BLINK, arms=(ARM_UP, ARM_UP), dy=-1),
                 frame(400, head=HEAD_NOD), frame(300)]),
    # One-frame actions: a chat sequence of many short entries reaches the 120-frame and
    # the request's 4096-byte limits.
    dict(id=11371, key=1371, price=0,
         names=names("微笑", "微笑", "Smile", "ほほえむ", "Sourire"),
         frames=[frame(900, head=HEAD_HAPPY)]),
    dict(id=11372, key=1372, price=0,
         names=names("眨眼", "眨眼", "Wink", "ウインク", "Clin d'œil"),
         frames=[frame(700, head=HEAD_BLINK, arms=(ARM_FORWARD, ARM_DOWN))]),
    dict(id=11373, key=1373, price=5,
         names=names("舉手", "举手", "Raise a hand", "手を挙げる", "Lever la main"),
         frames=[frame(900, arms=(ARM_UP, ARM_DOWN))]),
]

# Body-part pictures (not recoloured), by id; the frame number is the image's thousands.
# style names are drawn by the picture module.
BODY_PARTS = {
    SHADOW: dict(style="shadow", frames=(0,)),
    2: dict(style="sparkle", frames=(1, 2)),
    3: dict(style="dust", frames=(1, 2)),
    4: dict(style="notes", frames=(1, 2)),
    5: dict(style="hearts", frames=(1, 2)),
    6: dict(style="smoke", frames=(1, 2)),
}

# --- Accessories (held in a hand: slot 8 the near hand, slot 9 the far hand) ----------
ACCESSORIES = [
    dict(id=1, slot=8, variant=1, price=0, style="flower",
         names=names("小花", "小花", "Flower", "お花", "Fleur")),
    dict(id=2, slot=8, variant=2, price=10, style="icecream",
         names=names("冰淇淋", "冰淇淋", "Ice cream", "アイスクリーム", "Glace")),
    dict(id=3, slot=8, variant=3, price=25, style="wand",
         names=names("魔法棒", "魔法棒", "Magic wand", "魔法のステッキ", "Baguette magique")),
    dict(id=4, slot=9, variant=1, price=5, style="balloon_red",
         names=names("紅氣球", "红气球", "Red balloon", "赤い風船", "Ballon rouge")),
    dict(id=5, slot=9, variant=2, price=5, style="balloon_blue",
         names=names("藍氣球", "蓝气球", "Blue balloon", "青い風船", "Ballon bleu")),
    dict(id=6, slot=9, variant=1, price=30, style="teddy",
         names=names("小熊", "小熊", "Teddy bear", "クマのぬいぐるみ", "Nounours")),
    # Charms in the other eight slots: listed and kept in the outfit (the highest slot
    # wins), though only the hands (8 and 9) hold a picture on the avatar. A thumbnail's
    # key of slot 0 equals that of the item with the same id in the slot named by the
    # variant, so that pair of ids must differ.
    dict(id=8, slot=0, variant=1, price=5, style="flower",
         names=names("髮飾花", "发饰花", "Hair flower", "髪飾り", "Fleur de cheveux")),
    dict(id=7, slot=1, variant=1, price=10, style="wand",
         names=names("幸運星", "幸运星", "Lucky star", "ラッキースター", "Étoile porte-bonheur")),
    dict(id=9, slot=2, variant=1, price=0, style="balloon_red",
         names=names("紅氣球徽章", "红气球徽章", "Balloon badge", "風船バッジ", "Badge ballon")),
    dict(id=10, slot=3, variant=1, price=15, style="teddy",
         names=names("小熊胸針", "小熊胸针", "Teddy brooch", "クマのブローチ", "Broche nounours")),
    dict(id=11, slot=4, variant=1, price=5, style="icecream",
         names=names("冰淇淋吊飾", "冰淇淋挂饰", "Ice-cream charm", "アイスのチャーム", "Breloque glace")),
    dict(id=12, slot=5, variant=1, price=20, style="balloon_blue",
         names=names("藍氣球徽章", "蓝气球徽章", "Blue badge", "青いバッジ", "Badge bleu")),
    dict(id=13, slot=6, variant=1, price=0, style="flower",
         names=names("花環", "花环", "Flower garland", "花輪", "Guirlande")),
    dict(id=14, slot=7, variant=1, price=25, style="wand",
         names=names("星星吊飾", "星星挂饰", "Star charm", "星のチャーム", "Breloque étoile")),
]

# --- Wearable items -------------------------------------------------------------------
# style names the drawing of the picture module; colour is the default color.dat record.
KIND_SINGLE, KIND_SET_TROUSERS, KIND_SET_SKIRT = 0, 1, 2

ITEMS = [
    # hair (slot 0)
    dict(id=1, slot=0, colour=30, price=0, style="hair_short",
         names=names("短髮", "短发", "Short hair", "ショートヘア", "Cheveux courts")),
    dict(id=2, slot=0, colour=32, price=0, style="hair_bob",
         names=names("妹妹頭", "波波头", "Bob", "ボブ", "Carré")),
    dict(id=3, slot=0, colour=4, price=10, style="hair_spiky",
         names=names("刺蝟頭", "刺猬头", "Spiky hair", "ツンツン頭", "Cheveux en pétard")),
    dict(id=4, slot=0, colour=31, price=15, style="hair_long",
         names=names("長髮", "长发", "Long hair", "ロングヘア", "Cheveux longs")),
    dict(id=30, slot=0, colour=29, price=10, style="hair_ponytail",
         names=names("馬尾", "马尾", "Ponytail", "ポニーテール", "Queue de cheval")),
    dict(id=31, slot=0, colour=27, price=15, style="hair_curly",
         names=names("捲髮", "卷发", "Curly hair", "巻き毛", "Cheveux bouclés")),
    # hats (slot 1)
    dict(id=5, slot=1, colour=0, price=10, style="hat_cap",
         names=names("棒球帽", "棒球帽", "Baseball cap", "野球帽", "Casquette")),
    dict(id=6, slot=1, colour=20, price=10, style="hat_beanie",
         names=names("毛線帽", "毛线帽", "Beanie", "ニット帽", "Bonnet")),
    dict(id=7, slot=1, colour=44, price=30, style="hat_top",
         names=names("高帽", "高帽", "Top hat", "シルクハット", "Haut-de-forme")),
    dict(id=32, slot=1, colour=23, price=20, style="hat_beret",
         names=names("貝雷帽", "贝雷帽", "Beret", "ベレー帽", "Béret")),
    # jackets (slot 2)
    dict(id=8, slot=2, colour=22, price=20, style="jacket",
         names=names("夾克", "夹克", "Jacket", "ジャケット", "Veste")),
    dict(id=9, slot=2, colour=9, price=25, style="cardigan",
         names=names("開襟毛衣", "开襟毛衣", "Cardigan", "カーディガン", "Gilet")),
    # trousers (slot 3)
    dict(id=10, slot=3, colour=24, price=0, style="trousers_long",
         names=names("長褲", "长裤", "Trousers", "長ズボン", "Pantalon")),
    dict(id=11, slot=3, colour=36, price=5, style="trousers_short",
         names=names("短褲", "短裤", "Shorts", "半ズボン", "Short")),
    dict(id=12, slot=3, colour=41, price=15, style="trousers_wide",
         names=names("寬褲", "宽裤", "Wide trousers", "ワイドパンツ", "Pantalon large")),
    # shoes (slot 4)
    dict(id=13, slot=4, colour=2, price=0, style="shoes_sneakers",
         names=names("球鞋", "球鞋", "Sneakers", "スニーカー", "Baskets")),
    dict(id=14, slot=4, colour=31, price=10, style="shoes_boots",
         names=names("靴子", "靴子", "Boots", "ブーツ", "Bottes")),
    dict(id=15, slot=4, colour=12, price=5, style="shoes_sandals",
         names=names("涼鞋", "凉鞋", "Sandals", "サンダル", "Sandales")),
    # skirts (slot 5)
    dict(id=16, slot=5, colour=6, price=10, style="skirt_short",
         names=names("短裙", "短裙", "Short skirt", "ミニスカート", "Jupe courte")),
    dict(id=17, slot=5, colour=16, price=20, style="skirt_long",
         names=names("長裙", "长裙", "Long skirt", "ロングスカート", "Jupe longue")),
    # tops (slot 6)
    dict(id=18, slot=6, colour=0, price=0, style="top_tshirt",
         names=names("T恤", "T恤", "T-shirt", "Tシャツ", "T-shirt")),
    dict(id=19, slot=6, colour=14, price=10, style="top_longsleeve",
         names=names("長袖衫", "长袖衫", "Long-sleeved shirt", "長袖シャツ", "Chemise à manches longues")),
    dict(id=20, slot=6, colour=26, price=15, style="top_sweater",
         names=names("條紋毛衣", "条纹毛衣", "Striped sweater", "ボーダーセーター", "Pull rayé")),
    dict(id=21, slot=6, colour=8, price=5, style="top_tank",
         names=names("背心", "背心", "Tank top", "タンクトップ", "Débardeur")),
    dict(id=33, slot=6, colour=5, price=10, style="top_polo",
         names=names("POLO衫", "POLO衫", "Polo shirt", "ポロシャツ", "Polo")),
    # the parts of the two sets (not listed on their own)
    dict(id=22, slot=6, colour=22, price=0, style="top_sailor", shown=0,
         names=names("水手服上衣", "水手服上衣", "Sailor top", "セーラー服の上着", "Haut de marin")),
    dict(id=23, slot=3, colour=22, price=0, style="trousers_long", shown=0,
         names=names("水手褲", "水手裤", "Sailor trousers", "セーラーパンツ", "Pantalon de marin")),
    dict(id=24, slot=4, colour=22, price=0, style="shoes_boots", shown=0,
         names=names("水手靴", "水手靴", "Sailor boots", "セーラーブーツ", "Bottes de marin")),
    dict(id=25, slot=6, colour=3, price=0, style="top_uniform", shown=0,
         names=names("制服上衣", "制服上衣", "Uniform blouse", "制服のブラウス", "Chemisier d'uniforme")),
    dict(id=26, slot=5, colour=3, price=0, style="skirt_pleated", shown=0,
         names=names("百褶裙", "百褶裙", "Pleated skirt", "プリーツスカート", "Jupe plissée")),
    dict(id=27, slot=4, colour=3, price=0, style="shoes_sneakers", shown=0,
         names=names("制服鞋", "制服鞋", "Uniform shoes", "制服の靴", "Chaussures d'uniforme")),
    # the sets themselves, worn in slot 6
    dict(id=28, slot=6, colour=22, price=60, style="top_sailor", kind=KIND_SET_TROUSERS,
         parts=(22, 23, 24),
         names=names("水手服套裝", "水手服套装", "Sailor suit", "セーラースーツ", "Costume de marin")),
    dict(id=29, slot=6, colour=3, price=60, style="top_uniform", kind=KIND_SET_SKIRT,
         parts=(25, 26, 27),
         names=names("學生制服", "学生制服", "School uniform", "学生服", "Uniforme scolaire")),
    # an id beyond 2147: its picture keys are formed with the 32-bit wrap
    dict(id=2200, slot=6, colour=10, price=50, style="top_hoodie",
         names=names("連帽衫", "连帽衫", "Hoodie", "パーカー", "Sweat à capuche")),
    # More of each kind, so that every list of the editor scrolls; shown 2 and 3 count as
    # listed, and colour -1 is an item that cannot be recoloured (its key greys stay).
    dict(id=34, slot=6, colour=6, price=5, style="top_tshirt", shown=2,
         names=names("運動衫", "运动衫", "Sports shirt", "スポーツシャツ", "Maillot")),
    dict(id=35, slot=6, colour=40, price=10, style="top_polo", shown=3,
         names=names("橄欖球衫", "橄榄球衫", "Rugby shirt", "ラガーシャツ", "Maillot de rugby")),
    dict(id=36, slot=6, colour=15, price=5, style="top_tank",
         names=names("細肩帶背心", "细肩带背心", "Camisole", "キャミソール", "Caraco")),
    dict(id=37, slot=2, colour=22, price=30, style="jacket",
         names=names("西裝外套", "西装外套", "Blazer", "ブレザー", "Blazer")),
    dict(id=38, slot=2, colour=1, price=20, style="jacket", shown=2,
         names=names("風衣", "风衣", "Windbreaker", "ウインドブレーカー", "Coupe-vent")),
    dict(id=39, slot=2, colour=24, price=25, style="jacket",
         names=names("牛仔外套", "牛仔外套", "Denim jacket", "デニムジャケット", "Veste en jean")),
    dict(id=40, slot=2, colour=3, price=15, style="jacket", shown=3,
         names=names("雨衣", "雨衣", "Raincoat", "レインコート", "Imperméable")),
    dict(id=41, slot=2, colour=33, price=20, style="cardigan",
         names=names("羊毛衫", "羊毛衫", "Wool cardigan", "ウールのカーディガン", "Gilet en laine")),
    dict(id=42, slot=2, colour=15, price=15, style="cardigan",
         names=names("短外套", "短外套", "Bolero", "ボレロ", "Boléro")),
    dict(id=43, slot=2, colour=8, price=25, style="top_hoodie",
         names=names("拉鍊連帽衫", "拉链连帽衫", "Zip hoodie", "ジップパーカー", "Sweat zippé")),
    dict(id=44, slot=2, colour=35, price=20, style="cardigan",
         names=names("刷毛外套", "抓绒外套", "Fleece", "フリース", "Polaire")),
    dict(id=45, slot=2, colour=0, price=35, style="jacket",
         names=names("皮夾克", "皮夹克", "Leather jacket", "革ジャン", "Blouson en cuir")),
    dict(id=46, slot=3, colour=9, price=10, style="trousers_long",
         names=names("牛仔褲", "牛仔裤", "Jeans", "ジーンズ", "Jean")),
    dict(id=47, slot=3, colour=29, price=5, style="trousers_short", shown=2,
         names=names("百慕達短褲", "百慕大短裤", "Bermuda shorts", "バミューダパンツ", "Bermuda")),
    dict(id=48, slot=3, colour=12, price=15, style="trousers_wide",
         names=names("褲裙", "裤裙", "Culottes", "キュロット", "Jupe-culotte")),
    dict(id=49, slot=5, colour=37, price=10, style="skirt_short",
         names=names("網球裙", "网球裙", "Tennis skirt", "テニススカート", "Jupe de tennis")),
    dict(id=50, slot=5, colour=5, price=20, style="skirt_long", shown=3,
         names=names("長版裙", "长款裙", "Maxi skirt", "マキシスカート", "Jupe maxi")),
    dict(id=51, slot=5, colour=14, price=15, style="skirt_pleated",
         names=names("格子裙", "格子裙", "Tartan skirt", "チェックのスカート", "Jupe écossaise")),
    dict(id=52, slot=4, colour=10, price=10, style="shoes_sneakers",
         names=names("跑鞋", "跑鞋", "Running shoes", "ランニングシューズ", "Chaussures de course")),
    dict(id=53, slot=4, colour=3, price=10, style="shoes_boots", shown=2,
         names=names("雨鞋", "雨鞋", "Rain boots", "長ぐつ", "Bottes de pluie")),
    dict(id=54, slot=4, colour=20, price=0, style="shoes_sandals",
         names=names("夾腳拖", "人字拖", "Flip-flops", "ビーチサンダル", "Tongs")),
    dict(id=55, slot=4, colour=-1, price=40, style="shoes_boots",
         names=names("銀靴", "银靴", "Silver boots", "銀のブーツ", "Bottes argentées")),
    dict(id=56, slot=4, colour=37, price=5, style="shoes_sneakers", shown=3,
         names=names("帆布鞋", "帆布鞋", "Canvas shoes", "キャンバスシューズ", "Toiles")),
    dict(id=57, slot=4, colour=28, price=15, style="shoes_sandals",
         names=names("草編鞋", "草编鞋", "Espadrilles", "エスパドリーユ", "Espadrilles")),
    dict(id=58, slot=4, colour=27, price=20, style="shoes_boots",
         names=names("登山靴", "登山靴", "Hiking boots", "登山靴", "Chaussures de marche")),
    dict(id=59, slot=4, colour=0, price=25, style="shoes_sneakers",
         names=names("高筒鞋", "高帮鞋", "High-tops", "ハイカット", "Baskets montantes")),
]

# The player's default outfit (pimlo.cfg): worn by anybody without an outfit file.
DEFAULT_OUTFIT = dict(timeStamp=0, backdropA=1, backdropB=1, colourIndex=DEFAULT_BODY_COLOUR,
                      item0=(1, 30), item1=(18, 0), item2=(0, 0), item3=(10, 24),
                      item4=(13, 2), accessory=1)


def item_string_id(item):
    """String-table id of an item's name (category 1)."""
    return 100000 + 9000 * item["slot"] + item["id"]


def scaled_items(scale):
    """The item table for a catalogue `scale` times as large: copies of the listed items
    with new ids (above the listed ones, below 2148) and the same pictures. Set parts of
    a copy point at the copy's own parts."""
    items = [dict(it) for it in ITEMS]
    if scale <= 1:
        return items
    base = [it for it in ITEMS if it["id"] < 2148]
    step = 100
    for copy in range(1, scale):
        for it in base:
            c = dict(it)
            c["id"] = it["id"] + step * copy
            if "parts" in it:
                c["parts"] = tuple(p + step * copy for p in it["parts"])
            c["copy_of"] = it["id"]
            items.append(c)
    return items


# --- Palettes -------------------------------------------------------------------------
# Each record recolours the six key greys 100, 180, 218, 238, 242, 255: outline, shade,
# base, light, detail and trim. Records are derived from one base colour each.

# 44 body colours: natural skin tones first, then fantasy colours.
SKIN_BASES = [
    (255, 224, 196), (250, 214, 180), (241, 200, 160), (234, 188, 145), (246, 208, 176),
    (226, 176, 130), (210, 158, 112), (196, 140, 96), (176, 120, 80), (150, 100, 66),
    (124, 82, 54), (98, 64, 42), (255, 232, 214), (248, 220, 200), (238, 206, 186),
    (228, 190, 168), (255, 236, 180), (246, 222, 150), (230, 204, 140), (214, 186, 120),
    (255, 210, 210), (250, 190, 196), (236, 170, 180), (220, 150, 160), (200, 230, 255),
    (170, 210, 250), (140, 186, 240), (110, 160, 226), (200, 244, 200), (166, 226, 170),
    (130, 206, 140), (100, 180, 110), (226, 206, 250), (204, 180, 240), (180, 150, 226),
    (156, 124, 206), (236, 236, 236), (210, 210, 214), (180, 180, 188), (150, 150, 160),
    (255, 246, 160), (255, 200, 120), (170, 240, 236), (250, 170, 230),
]

# 46 item colours.
ITEM_BASES = [
    (226, 56, 56), (238, 110, 46), (246, 170, 40), (250, 214, 60), (200, 220, 60),
    (120, 196, 70), (52, 170, 90), (40, 170, 150), (40, 176, 206), (56, 132, 220),
    (64, 88, 200), (104, 70, 196), (150, 70, 190), (200, 70, 170), (230, 80, 130),
    (246, 150, 170), (250, 196, 210), (250, 226, 180), (220, 240, 170), (180, 236, 200),
    (176, 220, 246), (190, 196, 246), (40, 60, 120), (120, 40, 50), (60, 90, 150),
    (90, 120, 60), (150, 36, 40), (110, 76, 46), (160, 110, 70), (200, 160, 110),
    (90, 60, 40), (60, 44, 36), (230, 200, 120), (180, 140, 40), (120, 120, 126),
    (170, 170, 176), (210, 210, 214), (240, 240, 240), (70, 70, 76), (36, 36, 40),
    (76, 110, 160), (110, 150, 190), (200, 120, 90), (90, 160, 160), (24, 24, 28),
    (170, 120, 200),
]

assert len(SKIN_BASES) == BODY_COLOUR_COUNT
assert len(ITEM_BASES) == ITEM_COLOUR_COUNT


def _mix(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def _ramp(base, trim):
    dark = _mix(base, (20, 16, 24), 0.62)
    shade = _mix(base, (30, 24, 40), 0.22)
    light = _mix(base, (255, 255, 255), 0.35)
    detail = _mix(base, (255, 255, 255), 0.6)
    return [dark, shade, base, light, detail, trim]


def skin_records():
    """skin.dat: six colours per record; trim (grey 255) stays white for the eyes, the
    detail colour (grey 242) is the cheeks' blush."""
    out = []
    for base in SKIN_BASES:
        rec = _ramp(base, (255, 255, 255))
        rec[4] = _mix(base, (255, 120, 130), 0.35)
        out.append(rec)
    return out


def item_records():
    """color.dat: six colours per record."""
    out = []
    for base in ITEM_BASES:
        lum = 0.3 * base[0] + 0.59 * base[1] + 0.11 * base[2]
        trim = (250, 250, 250) if lum < 200 else (60, 60, 70)
        out.append(_ramp(base, trim))
    return out


# --- Names for the string table -------------------------------------------------------
# Categories of the string table that hold catalogue names.
CATEGORY_ITEM_NAMES = 1       # id 100000 + 9000 x slot + item id
CATEGORY_ACCESSORY_NAMES = 2  # id = accessory id
CATEGORY_ACTION_NAMES = 3     # id = action key


def catalogue_names(scale=1):
    """(category, id, (five names)) for every item, accessory and action, in table order;
    what the string-table generator takes the catalogue's names from."""
    out = []
    for it in scaled_items(scale):
        out.append((CATEGORY_ITEM_NAMES, item_string_id(it), it["names"]))
    for acc in ACCESSORIES:
        out.append((CATEGORY_ACCESSORY_NAMES, acc["id"], acc["names"]))
    for act in ACTIONS:
        out.append((CATEGORY_ACTION_NAMES, act["key"], act["names"]))
    return out
