<?xml version="1.0" encoding="UTF-8"?>
<query date="1765700000" page="0" limit="10" count="0" amount="0" order="goods_id">
</query>
