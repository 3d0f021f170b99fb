"""What the sample chat dictionary (data/chat.dat) holds: per action of the sample, the
phrases that make it play in each of the five languages, phrases that count in every
language, and lower-case keywords for the editor's search. Languages are numbered as in
the whole system: 0 traditional Chinese, 1 simplified Chinese, 2 English, 3 Japanese,
4 French."""
import content

# One entry per record, in file order. A key may come twice: the reader keeps the first
# record's keywords and the phrases of both.
CHAT = [
    dict(key=1354,  # wave
         phrases={0: ["你好", "再見", "哈囉"], 1: ["你好", "再见", "哈喽"],
                  2: ["hello", "hi all", "bye bye", "see you", "Good morning"],
                  3: ["こんにちは", "またね", "バイバイ"], 4: ["bonjour", "salut", "au revoir", "Coucou"]},
         common=["hi", "bye", "o/"],
         keywords=["wave", "hello", "bye", "揮手", "挥手", "手を振る", "saluer", "coucou"]),
    dict(key=1355,  # jump
         phrases={0: ["太好了", "好耶"], 1: ["太好了", "好耶"], 2: ["yay", "awesome", "great news"],
                  3: ["やった", "すごい"], 4: ["génial", "super", "youpi"]},
         common=["!!!", "\\o/"],
         keywords=["jump", "happy", "跳躍", "跳跃", "ジャンプ", "sauter"]),
    dict(key=1356,  # dance
         phrases={0: ["跳舞", "派對"], 1: ["跳舞", "派对"], 2: ["dance", "party", "let's dance"],
                  3: ["踊ろう", "パーティー"], 4: ["danser", "la fête", "on danse"]},
         common=["♪", "♫"],
         keywords=["dance", "party", "music", "跳舞", "ダンス", "danser", "fête"]),
    dict(key=1357,  # nod
         phrases={0: ["好的", "沒錯", "對"], 1: ["好的", "没错", "对"], 2: ["ok", "yes", "sure", "right"],
                  3: ["はい", "そうだね"], 4: ["oui", "d'accord", "bien sûr"]},
         common=["+1", "ok"],
         keywords=["nod", "yes", "agree", "點頭", "点头", "うなずく", "acquiescer", "oui"]),
    dict(key=1359,  # cheer
         phrases={0: ["恭喜", "加油"], 1: ["恭喜", "加油"], 2: ["congratulations", "well done", "hooray"],
                  3: ["おめでとう", "がんばれ"], 4: ["bravo", "félicitations", "hourra"]},
         common=["\\(^o^)/"],
         keywords=["cheer", "congratulations", "歡呼", "欢呼", "バンザイ", "hourra", "bravo"]),
    dict(key=1362,  # clap
         phrases={0: ["拍手", "好棒"], 1: ["拍手", "好棒"], 2: ["nice", "cool", "clap clap"],
                  3: ["パチパチ", "いいね"], 4: ["chapeau", "trop bien"]},
         common=["*clap*"],
         keywords=["clap", "applause", "拍手", "applaudir"]),
    dict(key=1364,  # shake head
         phrases={0: ["不要", "不是"], 1: ["不要", "不是"], 2: ["no", "nope", "no way"],
                  3: ["いいえ", "だめ"], 4: ["non", "pas question"]},
         common=["-1"],
         keywords=["no", "shake", "搖頭", "摇头", "首を振る", "non"]),
    dict(key=1363,  # look around
         phrases={0: ["在哪", "有人嗎"], 1: ["在哪", "有人吗"], 2: ["where", "anyone here"],
                  3: ["どこ", "誰かいる"], 4: ["où", "il y a quelqu'un"]},
         common=["??"],
         keywords=["look", "where", "張望", "张望", "見回す", "regarder"]),
    dict(key=1366,  # stretch
         phrases={0: ["好累", "想睡"], 1: ["好累", "想睡"], 2: ["tired", "sleepy", "good night"],
                  3: ["ねむい", "つかれた", "おやすみ"], 4: ["fatigué", "bonne nuit"]},
         common=["zzz"],
         keywords=["stretch", "tired", "sleep", "伸懶腰", "伸懒腰", "のびをする", "s'étirer"]),
    dict(key=content.ACTION_UNINTERRUPTED,  # bow
         phrases={0: ["謝謝", "對不起"], 1: ["谢谢", "对不起"], 2: ["thanks", "thank you", "sorry"],
                  3: ["ありがとう", "すみません"], 4: ["merci", "pardon", "désolé"]},
         common=["thx", "m(_ _)m"],
         keywords=["bow", "thanks", "sorry", "鞠躬", "おじぎ", "révérence", "merci"]),
    dict(key=1368,  # twirl
         phrases={0: ["好開心"], 1: ["好开心"], 2: ["so happy", "wonderful"],
                  3: ["うれしい"], 4: ["trop content", "merveilleux"]},
         common=["^_^", "^^"],
         keywords=["twirl", "spin", "旋轉", "旋转", "ターン", "tourbillon"]),
    # The wave again: its phrases count, its keywords are dropped by the reader.
    dict(key=1354,
         phrases={0: ["嗨"], 1: ["嗨"], 2: ["hey", "howdy"], 3: ["やあ"], 4: ["hé"]},
         common=["hey"],
         keywords=["dropped keyword"]),
]

LANGUAGE_FILE_ORDER = (1, 0, 2, 3, 4)
