select o.id,
       o.uid,
       c.colid,
       o.base_schema_ver,
       o.crdate,
       c.encrypted,
       Text = Convert(varchar(4000), c.text),
       IsSchemaBound =
       case
         when OBJECTPROPERTY(o.id, 'IsSchemaBound') = 1 then Convert(bit, 1)
         else                                                  Convert(bit, 0)
       end
into #functions
from [shop].[dbo].sysobjects o,
     [shop].[dbo].syscomments c
where o.id = c.id and
      o.type in ('FN', 'TF', 'IF')